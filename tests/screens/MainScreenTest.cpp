// The home screen of the real game: what start-up leaves on it (the profile's level ready on the
// playground, the top bar, the gem balance), a finger going down on the start area opening the playing
// screen with the end-of-attempt handlers in place, the buttons and the chest popup opening their
// screens by name, the back key asking whether to quit, a balance of any length fitting its pill and a
// level number of any length its badge, and the promotion spot playing a cached video from its level
// on and opening its link when tapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "frame/GameManager.h"
#include "frame/Popup_Confirm.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/app/Application.h"
#include "platform/core/RectTransform.h"
#include "platform/storage/Paths.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/main/State_Main.h"
#include "screens/main/UiGemBalance.h"
#include "support/ScreenFlow.h"
#include "support/TestVideos.h"

using Kel::Game;
using Kel::PlayModel;
using Kel::Profile;
using Kel::State_Main;
using namespace testing_support;

namespace {

// Paths passed to TextAt are relative to the home screen's root, kMain. The expectations mostly
// compare what the screen shows with Profile, so a change to the new player's preset does not
// break them.
class MainScreenTest : public ScreenFlow {
 protected:
  // A path that finds nothing gives "(missing)", so the expectation fails with a readable text
  // instead of a null dereference. An object that is found must carry a Text.
  std::string TextAt(const std::string& path) {
    engine::GameObject* object = app.Find(std::string(kMain) + "/" + path);
    return object ? object->GetComponent<engine::Text>()->text : "(missing)";
  }
  // Null both when no popup is open and when the top one is of another type.
  Brimel::Popup_Confirm* Question() { return dynamic_cast<Brimel::Popup_Confirm*>(TopPopup()); }
};

TEST_F(MainScreenTest, StartUpOpensTheHomeScreenWithTheProfilesLevelStandingReady) {
  Boot();
  EXPECT_EQ(Game::Instance()->TypeStack().size(), 1u);
  EXPECT_EQ(PlayModel::level.index, Profile::Level());
  // The index counts from zero and the texts from one: index 0 is "Level 1", with 1 on the current
  // badge and 2 on the next.
  EXPECT_EQ(PlayModel::level.name, "Level " + std::to_string(Profile::Level() + 1));
  Kel::Hero* hero = Kel::PlayGround::GetHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->State(), Kel::Hero::StateMode::Ready);
  EXPECT_GT(Kel::PlayGround::Instance()->Obstacles().size(), 1u);
  EXPECT_EQ(TextAt("LevelBar/Current/Number"), std::to_string(Profile::Level() + 1));
  EXPECT_EQ(TextAt("LevelBar/Next/Number"), std::to_string(Profile::Level() + 2));
  ASSERT_GT(Profile::Gems(), 0);  // the new player's preset
  EXPECT_EQ(TextAt("TopBar/Gems/Count"), std::to_string(Profile::Gems()));
  EXPECT_NE(app.Find(std::string(kMain) + "/UiDailyReward"), nullptr);
  EXPECT_NE(app.Find(std::string(kMain) + "/CrossVideo"), nullptr);
}

TEST_F(MainScreenTest, AFingerGoingDownOnTheStartAreaOpensPlayingAboveHome) {
  Boot();
  // Checked before the press, so that finding the handler set afterwards proves that opening play
  // installed it.
  EXPECT_FALSE(PlayModel::onWin);
  ASSERT_TRUE(ui.PressOn(std::string(kMain) + "/StartArea"));  // no release yet
  EXPECT_NE(dynamic_cast<State_FixturePlaying*>(Current()), nullptr);
  const auto& stack = Game::Instance()->TypeStack();
  ASSERT_EQ(stack.size(), 2u);
  // The stack lists the current screen first, so index 1 is the screen underneath.
  EXPECT_EQ(stack[1]->name, "State_Main");  // going back from play returns home
  EXPECT_TRUE(PlayModel::onWin);
  EXPECT_TRUE(PlayModel::onLosed);
}

TEST_F(MainScreenTest, ALossOpensTheLosePopupAndKeepsTheLevel) {
  Boot();
  const int level = Profile::Level();
  StartPlaying();
  // The handler is called directly, as play would on a loss, with a callback that leaves the
  // playing screen. The handler must hand it on to the popup and not run it itself, which is why
  // exited has to stay false here.
  PlayModel::onLosed([this] { exited = true; });
  EXPECT_NE(dynamic_cast<Popup_FixtureLose*>(TopPopup()), nullptr);
  EXPECT_FALSE(exited);  // the player leaves play when the lose popup closes
  EXPECT_EQ(Profile::Level(), level);
}

TEST_F(MainScreenTest, TheButtonsAndTheKeysOpenTheirPopupsByName) {
  Boot();
  struct Case {
    int keys;
    const char* tap;  // a button to tap after start-up, or none
    std::string expected;
  };
  // Rows without a tap expect the popup to come up by itself when the home screen opens, on the
  // strength of the key count alone.
  const Case cases[] = {
      {0, "TopBar/Settings", "Popup_FixtureSettings"},
      {0, "Shop", "Popup_FixtureShop"},
      {2, nullptr, ""},  // two keys are not enough for the chest
      {3, nullptr, "Popup_FixtureOpenChest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.empty() ? "two keys" : c.expected);
    Game* game = Game::Instance();
    // Clears the popup left by the previous row; otherwise it would still be on top when this row
    // looks for its own.
    game->ClosePopup(true);
    Pass(1);
    // Set before the home screen is opened, because the chest popup is expected from that opening
    // and not from a later change of the count.
    Profile::data.keys = c.keys;
    game->OpenState<State_Main>(true);  // a fresh home screen, as after every attempt
    Pass(1.2f);
    if (c.tap) {
      ASSERT_TRUE(ui.ClickButton(std::string(kMain) + "/" + c.tap));
    }
    Brimel::GameState* popup = TopPopup();
    // No popup reads as an empty name, which lets the two-keys row share this check.
    EXPECT_EQ(popup ? popup->gameObject->name : "", c.expected);
  }
  // Profile::data is static, so the three keys of the last row would otherwise outlast this test.
  Profile::data.keys = 0;
}

TEST_F(MainScreenTest, TheBackKeyAsksWhetherToQuitAndOnlyYesQuits) {
  Boot();
  Pass(1);
  struct Case {
    const char* answer;  // the button of the question, or the back key again
    bool quits;
  };
  for (const Case c : {Case{"Ok", true}, Case{"Cancel", false}, Case{"back", false}}) {
    SCOPED_TRACE(c.answer);
    // The request is a flag that outlives a row: after "Ok" sets it, the "Cancel" row would read
    // true without this reset.
    engine::Application::ResetQuitRequest();
    ui.PressBack();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(app.Find("Game/Canvas/Popup_Confirm/Panel/Message")->GetComponent<engine::Text>()->text,
              State_Main::kQuitQuestion);
    Pass(1.2f);
    if (std::string(c.answer) == "back") {
      // The question is on top now, so this second press answers it as a refusal instead of asking
      // again.
      ui.PressBack();
    } else {
      ASSERT_TRUE(ui.ClickButton(std::string("Game/Canvas/Popup_Confirm/Panel/") + c.answer));
    }
    // "Ok" only raises the request and the harness keeps running, so the remaining rows can follow
    // in the same game.
    EXPECT_EQ(engine::Application::IsQuitRequested(), c.quits);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_NE(Main(), nullptr);  // the home screen stays
    Pass(1);
  }
}

TEST_F(MainScreenTest, TheBackKeyWithAPopupOpenClosesThePopupInstead) {
  Boot();
  Pass(1.2f);
  ASSERT_TRUE(ui.ClickButton(std::string(kMain) + "/TopBar/Settings"));
  ASSERT_NE(dynamic_cast<Popup_FixtureSettings*>(TopPopup()), nullptr);
  ui.PressBack();
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  ui.PressBack();
  EXPECT_NE(Question(), nullptr);  // now the home screen is on top
}

TEST_F(MainScreenTest, TheTapHintStepsAsideWhileAPopupCoversTheHomeScreen) {
  Boot();
  Pass(1.2f);
  // Looks the hint up again on each call, so every reading is its alpha at that moment.
  auto hint = [this] {
    return app.Find(std::string(kMain) + "/TapHint")->GetComponent<engine::CanvasGroup>()->alpha;
  };
  ASSERT_GT(hint(), 0.99f);
  ASSERT_TRUE(ui.ClickButton(std::string(kMain) + "/TopBar/Settings"));
  Pass(0.3f);
  EXPECT_LT(hint(), 0.02f) << "the hint would show through the popup's dim, under its buttons";
  ui.PressBack();
  Pass(1.2f);
  EXPECT_GT(hint(), 0.99f);
}

TEST_F(MainScreenTest, GemsPaidUnderAPopupFlyIntoTheBalanceOnceItClosesAndAreCountedIn) {
  Boot();
  Pass(1.2f);
  auto* balance = app.Find(std::string(kMain) + "/TopBar/Gems")->GetComponent<Kel::UiGemBalance>();
  const int before = Profile::Gems();
  ASSERT_EQ(balance->Shown(), before);
  ASSERT_TRUE(ui.ClickButton(std::string(kMain) + "/TopBar/Settings"));  // a popup over the home screen
  // The profile's balance rises at once; only the number on the pill lags behind. From a balance
  // of 100 the pill shows 100 while covered, 100 to 129 in flight, 130 after landing and 120 once
  // 10 are spent.
  Profile::EarnGems(30);                                                 // as a chest pays
  Pass(1.0f);
  EXPECT_EQ(balance->Shown(), before) << "the gems wait while the balance is covered";
  ui.PressBack();
  Pass(0.6f);
  EXPECT_GE(balance->Shown(), before);
  EXPECT_LT(balance->Shown(), before + 30) << "they fly in, and are counted as they land";
  Pass(1.5f);
  EXPECT_EQ(balance->Shown(), before + 30);
  Profile::SpendGems(10);  // spent gems leave at once
  // A single frame is enough for spending, where earning needs the whole flight.
  app.Step();
  EXPECT_EQ(balance->Shown(), before + 20);
}

TEST_F(MainScreenTest, AnyBalanceStaysWholeOnOneLineInsideTheGemPill) {
  Boot();
  for (const int balance : {7, 1234, 99999, 123456, 9876543}) {
    SCOPED_TRACE(balance);
    // Emptied first because EarnGems adds: going from 7 to 1234 without this would give 1241.
    Profile::SpendGems(Profile::Gems());
    Profile::EarnGems(balance);
    Game::Instance()->OpenState<State_Main>(true);
    Pass(1.2f);
    engine::GameObject* count = app.Find(std::string(kMain) + "/TopBar/Gems/Count");
    ASSERT_NE(count, nullptr);
    auto* label = count->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, std::to_string(balance));
    EXPECT_EQ(label->Layout().lines.size(), 1u) << "a wrapped balance loses its last digits";
    EXPECT_LE(label->PreferredWidth(), label->GetRectTransform()->GetRect().width + 0.5f);
    // The label may shrink its font to fit, but only down to this size, so a long balance cannot
    // pass by becoming tiny.
    EXPECT_GE(label->FittedFontSize(), 20) << "still readable";
  }
}

TEST_F(MainScreenTest, LongLevelNumbersStayInsideTheirBadges) {
  Boot();
  // Indexes chosen around a change of length: 8 shows 9 and 10, 98 shows 99 and 100, 998 shows 999
  // and 1000, and 9997 puts four digits in both badges.
  for (const int level : {8, 98, 998, 9997}) {
    SCOPED_TRACE(level);
    Profile::SetLevel(level);
    Game::Instance()->OpenState<State_Main>(true);
    Pass(1.2f);
    for (const char* badge : {"LevelBar/Current/Number", "LevelBar/Next/Number"}) {
      SCOPED_TRACE(badge);
      engine::GameObject* number = app.Find(std::string(kMain) + "/" + badge);
      ASSERT_NE(number, nullptr);
      auto* label = number->GetComponent<engine::Text>();
      EXPECT_EQ(label->Layout().lines.size(), 1u);
      EXPECT_LE(label->PreferredWidth(), label->GetRectTransform()->GetRect().width + 0.5f);
      EXPECT_GE(label->FittedFontSize(), 22) << "still readable";
    }
    EXPECT_EQ(TextAt("LevelBar/Next/Number"), std::to_string(level + 2));
  }
}

TEST_F(MainScreenTest, ThePromotionSpotPlaysACachedVideoAndATapOnItOpensItsLinkInsteadOfPlay) {
  Boot();
  std::vector<std::string> opened;
  // Records each link instead of opening a browser, and reports success to the caller.
  engine::Application::SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The file is named after the last part of the url configured below and lies in the cache
  // beforehand, so the spot can play without a download.
  ASSERT_TRUE(MakeTestVideo(engine::Paths::VideoCachePath() + "/promo.mp4",
                            std::vector<uint32_t>(30, VideoFrameColours()[0])));
  ASSERT_TRUE(Kel::KelConfig::SetData(
      R"({"advertises":[{"crossVideos":[{"name":"Super Ball","url":"http://127.0.0.1:9/videos/promo.mp4",)"
      R"("link":"https://example.org/superball"}]}]})"));
  const std::string spot = std::string(kMain) + "/CrossVideo/Spot";
  struct Case {
    int level;
    bool shown;
  };
  // Read after SetData, so it is the limit in force under the new configuration.
  const int minimum = Kel::KelConfig::AdPlaces()->crossVideoMinLevel;
  // One level on each side of the limit, which is itself included. The shown case comes last
  // because the checks after the loop use the home screen it leaves open.
  for (const Case c : {Case{minimum - 1, false}, Case{minimum, true}}) {
    SCOPED_TRACE(c.level);
    Profile::SetLevel(c.level);
    Game::Instance()->OpenState<State_Main>(true);
    Pass(1.5f);
    engine::GameObject* target = app.Find(spot);
    // The spot exists in both cases; below the limit it is inactive, not absent.
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->ActiveInHierarchy(), c.shown);
  }
  // Fetched only now, since each pass of the loop opened a new home screen.
  auto* player = app.Find(std::string(kMain) + "/CrossVideo")->GetComponent<engine::VideoPlayer>();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(app.Find(spot + "/Name")->GetComponent<engine::Text>()->text, "Super Ball");
  ASSERT_TRUE(ui.TapOn(spot + "/Video"));
  // Comparing the whole list also proves that one tap opens the link exactly once.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/superball"}));
  EXPECT_NE(Main(), nullptr) << "the tap went to the video, not to the start area beneath it";
}

}  // namespace

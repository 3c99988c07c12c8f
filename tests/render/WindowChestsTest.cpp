// The chest popups in a real window, drawn by the GL renderer over a stand-in home screen
// (tests/fixtures/screens) and read back as pixels: a chest of the board opening, the board with opened
// and closed chests and its advert offer, the rewards popup with the won skin or boost as a live 3D
// preview inside its stage (a wide one, ring and all), gems or keys alone in the disc, and the daily
// chest. The frames are kept in the build folder (screenshots/chest-opening.png, chest-board.png,
// rewards.png, rewards-boost.png, rewards-wide.png, rewards-gems.png, rewards-nothing.png,
// rewards-keys.png, rewards-gems-keys.png and daily-chest.png) to look at. They skip when there is no
// display.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/chests/Popup_Chest.h"
#include "screens/chests/Popup_OpenChest.h"
#include "screens/chests/Popup_Rewards.h"
#include "screens/chests/UiChestItem.h"
#include "support/ChestSupport.h"
#include "support/ConfigSupport.h"
#include "support/GameLaunch.h"
#include "support/Palette.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

using namespace testing_support;

namespace {

constexpr int kChestShotWidth = 540, kChestShotHeight = 960;  // the reference 720 by 1280 at three quarters

bool TileBlue(const uint8_t* p) {
  return p[2] > 200 && p[0] < 110 && p[1] > 100 && p[1] < 150;
}
bool TilePurple(const uint8_t* p) {
  return p[2] > 200 && p[0] > 115 && p[0] < 175 && p[1] < 135;
}
bool ChestWood(const uint8_t* p) {
  return p[0] > 150 && p[0] < 215 && p[1] > 85 && p[1] < 140 && p[2] > 40 && p[2] < 95;
}
// Lit or in shade, whichever way the spinning ball happens to face the light.

// A skin whose ball is yellow all round, easy to find in the picture.
constexpr int kYellowSkin = 3;
// Saturn: a ring much wider than its ball.
constexpr int kSaturnSkin = 4;

class WindowChestsTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    app = std::make_unique<TestApp>(TestApp::Options{overlay.Folder()});
    view = std::make_unique<WindowView>(kChestShotWidth, kChestShotHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    ASSERT_TRUE(LaunchGame(*app));
    app->StepSeconds(2.5f);
    ui = std::make_unique<UiDriver>(*app);
  }
  void TearDown() override {
    ui.reset();
    view.reset();
    app.reset();
  }
  Picture Draw() {
    app->Step();
    return view->Draw();
  }
  // The same frame again with the rewards popup's preview switched off (and on again after): what the
  // preview alone draws is what differs.
  Picture WithoutPreview(Kel::Popup_Rewards& popup) {
    std::vector<engine::GameObject*> previews;
    for (engine::Transform* child : popup.heroContent->transform->Children())
      previews.push_back(child->gameObject);
    for (engine::GameObject* preview : previews) preview->SetActive(false);
    const Picture bare = view->Draw();
    for (engine::GameObject* preview : previews) preview->SetActive(true);
    return bare;
  }
  // The popup's stage disc in the picture.
  struct Stage {
    int x, y, radius;
  };
  static Stage StageOf(const Kel::Popup_Rewards& popup) {
    const engine::RectTransform* disc = popup.heroStage.Get();
    EXPECT_NE(disc, nullptr);
    if (!disc) return {0, 0, 0};
    glm::vec3 corners[4];
    disc->GetWorldCorners(corners);
    const glm::vec3 centre = 0.5f * (corners[0] + corners[2]);
    // World space is the screen's pixels, counted from the bottom.
    return {static_cast<int>(centre.x), kChestShotHeight - 1 - static_cast<int>(centre.y),
            static_cast<int>(0.5f * glm::length(corners[3] - corners[0]))};
  }
  // Pixels that differ by more than a little between two frames between `inner` and `outer` pixels
  // from the stage's centre.
  static int ChangedWithin(const Picture& a, const Picture& b, const Stage& stage, int inner, int outer) {
    int n = 0;
    for (int y = stage.y - outer; y <= stage.y + outer; ++y)
      for (int x = stage.x - outer; x <= stage.x + outer; ++x) {
        const int dx = x - stage.x, dy = y - stage.y, r2 = dx * dx + dy * dy;
        if (r2 >= inner * inner && r2 < outer * outer &&
            testing_support::ColourDistance(a.At(x, y), b.At(x, y)) > 40)
          ++n;
      }
    return n;
  }

  FakeDevice device;
  ResourceOverlay overlay;
  std::unique_ptr<TestApp> app;
  std::unique_ptr<WindowView> view;
  std::unique_ptr<UiDriver> ui;
};

TEST_F(WindowChestsTest, TheBoardOpensChestsWithABurstAndOffersKeysOnceTheyAreSpent) {
  Kel::Config::RewardData table;
  table.packs.resize(1);
  table.packs[0].gems = {100, 5, 5};
  Kel::KelConfig::Rewards()->chests = table;
  Kel::Profile::EarnKeys(3);
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_OpenChest>(), nullptr);
  app->StepSeconds(1.2f);
  std::vector<engine::GameObject*> chests;
  for (engine::Transform* child : app->Find("Game/Canvas/Popup_OpenChest/Board")->transform->Children())
    if (child->gameObject->ActiveSelf()) chests.push_back(child->gameObject);
  ASSERT_EQ(chests.size(), 9u);
  for (int index : {4, 0}) {
    ui->TapAt(UiDriver::ScreenCenterOf(chests[static_cast<size_t>(index)]));
    app->StepSeconds(1.3f);
    ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Rewards/Panel/Collect"));
    app->StepSeconds(1);
  }
  // The third chest mid-way through its opening: the lid thrown back, the rays bursting behind it.
  ui->TapAt(UiDriver::ScreenCenterOf(chests[8]));
  app->StepSeconds(0.45f);
  const Picture opening = Draw();
  opening.Keep("chest-opening");
  EXPECT_GT(opening.Count(360, 530, 500, 680, palette::Gold), 400);
  app->StepSeconds(1);
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Rewards/Panel/Collect"));
  app->StepSeconds(1);

  const Picture board = Draw();
  board.Keep("chest-board");
  // Nine chests on their tiles: six still blue, the three opened ones turned purple; wood on each.
  const int tileArea = 130 * 130;
  EXPECT_GT(board.Count(40, 220, 500, 680, TileBlue), 6 * tileArea / 3);
  EXPECT_GT(board.Count(40, 220, 500, 680, TilePurple), 3 * tileArea / 4);
  EXPECT_LT(board.Count(40, 220, 500, 680, TilePurple), 4 * tileArea);
  EXPECT_GT(board.Count(40, 220, 500, 680, ChestWood), 9 * 1500);
  // No key left: the advert offers three more.
  EXPECT_GT(board.Count(100, 680, 440, 800, [](const uint8_t* p) { return p[1] > 150 && p[1] > p[0] + 60; }),
            10000);
}

TEST_F(WindowChestsTest, TheRewardsPopupShowsTheWonSkinAsALivePreview) {
  auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
  ASSERT_NE(popup, nullptr);
  popup->Setup(25, kYellowSkin, 0, 0.2f);
  app->StepSeconds(1.5f);
  const Picture shown = Draw();
  shown.Keep("rewards");
  // The ball, lit and round, inside its stage at the panel's centre (the preview spins about a random
  // axis, so how much of the smiling face is turned to the camera varies).
  EXPECT_GT(shown.Count(190, 330, 350, 500, palette::BallYellow), 2500);
}

bool GemTeal(const uint8_t* p) {
  return p[0] < 140 && p[1] > 150 && p[2] > 140;
}
bool StageInk(const uint8_t* p) {  // the disc's dark blue-grey
  return std::abs(p[0] - 0x2E) < 14 && std::abs(p[1] - 0x3A) < 14 && std::abs(p[2] - 0x4D) < 14;
}

TEST_F(WindowChestsTest, GemsAloneShowAGemInTheDiscAndCountUpToWhatThePopupPaid) {
  auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
  ASSERT_NE(popup, nullptr);
  popup->Setup(40, 0, 0, 0.2f);
  app->StepSeconds(0.6f);  // shown a moment ago: the count is on its way
  const int midway = std::stoi(popup->gemsLabel->text.substr(1));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 40);
  app->StepSeconds(1.5f);
  EXPECT_EQ(popup->gemsLabel->text, "+40");
  const Picture shown = Draw();
  shown.Keep("rewards-gems");
  const Stage stage = StageOf(*popup);
  const int r = stage.radius * 7 / 10;
  EXPECT_GT(shown.Count(stage.x - r, stage.y - r, stage.x + r, stage.y + r, GemTeal), r * r / 2)
      << "the gem stands in the disc";
}

TEST_F(WindowChestsTest, NothingWonShowsItsMessageWithoutTheDiscBehindIt) {
  auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
  ASSERT_NE(popup, nullptr);
  popup->Setup(0, 0, 0, 0.2f);
  app->StepSeconds(1.5f);
  const Picture shown = Draw();
  shown.Keep("rewards-nothing");
  const Stage stage = StageOf(*popup);
  EXPECT_LT(shown.Count(stage.x - stage.radius, stage.y - stage.radius, stage.x + stage.radius,
                        stage.y + stage.radius, StageInk),
            200);
}

TEST_F(WindowChestsTest, TheRewardsPopupShowsAWonBoostsEffectLive) {
  auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
  ASSERT_NE(popup, nullptr);
  popup->Setup(0, 0, kExtraItemId, 0.2f);
  app->StepSeconds(1.5f);
  const Stage stage = StageOf(*popup);
  int previous = -1;
  for (int moment = 0; moment < 2; ++moment) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    const Picture shown = Draw();
    if (moment == 0) shown.Keep("rewards-boost");
    // The effect's own light on the dark stage: what the same frame lacks without the preview (the rays
    // behind the stage are in both).
    const int lit = ChangedWithin(shown, WithoutPreview(*popup), stage, 0, stage.radius);
    EXPECT_GT(lit, 1500);
    EXPECT_NE(lit, previous) << "the effect plays on";
    previous = lit;
    app->StepSeconds(0.5f);
  }
}

TEST_F(WindowChestsTest, TheRewardsPopupFitsAWonSkinRingAndAllInsideItsStage) {
  auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
  ASSERT_NE(popup, nullptr);
  popup->Setup(0, kSaturnSkin, 0, 0.2f);
  app->StepSeconds(1.5f);
  const Stage stage = StageOf(*popup);
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const Picture shown = Draw();
    if (turn == 0) shown.Keep("rewards-wide");
    const Picture bare = WithoutPreview(*popup);
    // Something of the planet on the stage, nothing of its ring past the stage's rim and outline.
    EXPECT_GT(ChangedWithin(shown, bare, stage, 0, stage.radius), 2500);
    EXPECT_LT(ChangedWithin(shown, bare, stage, stage.radius + 6, stage.radius + 30), 15);
    app->StepSeconds(0.6f);  // the preview turns on
  }
}

TEST_F(WindowChestsTest, TheRewardsPopupShowsTheKeysAChestGaveAloneOrBesideItsGems) {
  struct Case {
    const char* picture;
    int gems, keys;
    int keyFrom, keyTo;  // where the key icon stands across the row (reference units)
  };
  const Case cases[] = {{"rewards-keys", 0, 2, 200, 360}, {"rewards-gems-keys", 30, 1, 360, 640}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    auto* popup = Kel::Game::Instance()->OpenPopup<Kel::Popup_Rewards>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(c.gems, 0, 0, 0.2f, c.keys);
    app->StepSeconds(1.5f);
    const Picture shown = Draw();
    shown.Keep(c.picture);
    // The line's row is 200 above the bottom of the panel, which stands in the middle of the screen.
    constexpr int kRowTop = 780, kRowBottom = 860;
    EXPECT_GT(shown.CountReference(c.keyFrom, kRowTop, c.keyTo, kRowBottom, palette::Gold), 250)
        << "the gold key";
    const int gemFloor = c.gems > 0 ? 250 : 0;
    const auto gemCyan = [](const uint8_t* p) { return p[2] > 180 && p[1] > 170 && p[0] < 140; };
    EXPECT_GE(shown.CountReference(80, kRowTop, 360, kRowBottom, gemCyan), gemFloor) << "the gem beside it";
    if (c.gems == 0) {
      EXPECT_LT(shown.CountReference(80, kRowTop, 640, kRowBottom, gemCyan), 20) << "no gem line";
    }
    ui->PressBack();
    app->StepSeconds(1);
  }
}

TEST_F(WindowChestsTest, TheDailyChestWaitsForItsTap) {
  auto* chest = Kel::Game::Instance()->OpenPopup<Kel::Popup_Chest>();
  ASSERT_NE(chest, nullptr);
  chest->Setup(Kel::KelConfig::DailyReward()->reward, "dailyreward");
  app->StepSeconds(1.2f);
  const Picture shown = Draw();
  shown.Keep("daily-chest");
  // The big chest at the centre of the dimmed screen.
  EXPECT_GT(shown.Count(150, 330, 390, 570, ChestWood), 8000);
}

}  // namespace

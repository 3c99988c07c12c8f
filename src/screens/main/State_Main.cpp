#include "screens/main/State_Main.h"

#include <exception>
#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/Popup_Confirm.h"
#include "frame/UiShowHide.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/app/Application.h"
#include "platform/app/Milestones.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "progress/Rewards.h"
#include "screens/Game.h"
#include "screens/ScreenLinks.h"
#include "screens/playing/Popup_Lose.h"
#include "screens/rateus/Rateus.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(State_Main, "State_Main") {
  type.Field("settingsButton", &State_Main::settingsButton)
      .Field("shopButton", &State_Main::shopButton)
      .Field("startButton", &State_Main::startButton)
      .Field("currentLevel", &State_Main::currentLevel)
      .Field("nextLevel", &State_Main::nextLevel)
      .Field("levelProgress", &State_Main::levelProgress)
      .Field("tapHint", &State_Main::tapHint)
      .Field("settingsPopup", &State_Main::settingsPopup)
      .Field("shopPopup", &State_Main::shopPopup)
      .Field("chestPopup", &State_Main::chestPopup)
      .Field("playingState", &State_Main::playingState)
      .Field("losePopup", &State_Main::losePopup)
      .Field("winState", &State_Main::winState);
}

namespace {

constexpr const char* kCaller = "State_Main";

}  // namespace

void State_Main::ResetLevelModel() {
  PlayModel::Reset();
  PlayModel::heroId = Profile::Hero();
  PlayModel::boostId = Profile::Boost();
  PlayModel::level.index = Profile::Level();
  PlayModel::level.name = "Level " + std::to_string(Profile::Level() + 1);
  PlayModel::result = Rewards::GetResult(KelConfig::Rewards()->levelEnds);
  PlayModel::level.SetColors(KelFactory::Levels::LevelsColor::Get(Profile::Level()));
  if (KelConfig::DebugMode()) {
    try {
      engine::Log::Info("PlayModel:{}", PlayModel::level.ToJsonText());
    } catch (const std::exception& error) {
      // The log line is a convenience; play goes on without it, and the log says why it is missing.
      engine::Log::Warning("State_Main: the play model could not be written to the log: {}", error.what());
    }
  }
}

void State_Main::Start() {
  engine::Handle<State_Main> self(this);
  if (engine::Button* button = settingsButton.Get())
    button->onClick.Add([self] {
      if (State_Main* screen = self.Get()) (void)ScreenLinks::OpenPopup(screen->settingsPopup, kCaller);
    });
  if (engine::Button* button = shopButton.Get())
    button->onClick.Add([self] {
      if (State_Main* screen = self.Get()) (void)ScreenLinks::OpenPopup(screen->shopPopup, kCaller);
    });
  // Play starts the moment a finger touches the start area, not when it is lifted.
  if (engine::EventTrigger* trigger = startButton.Get())
    trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
      if (State_Main* screen = self.Get()) screen->StartGame();
    });
  // A return from a won and rewarded level makes the player a little happier: enough of them and the
  // rate-us prompt asks for stars. A loss or a return from the pause counts for nothing, though the
  // next reward, rolled before play, is already there.
  if (PlayModel::resultPaid && PlayModel::result.Exist()) Rateus::AddJoy(1);
  ResetLevelModel();
  engine::Milestones::Now("main screen opens");
  PlayGround::Instance()->Load();
  ShowLevel();
  Brimel::UiShowHide::ShowAll(transform);
  if (Profile::Keys() > 2) (void)ScreenLinks::OpenPopup(chestPopup, kCaller);
  if (KelConfig::DebugMode()) {
    KelAd::Banner::Hide();
  } else {
    KelAd::Show(KelAd::Place(&Config::AdPlaces::mainBanner));
  }
  ColourSky();
  // How long the game takes to show its home screen (--stats).
  engine::Milestones::AtNextFrame("main screen first frame");
}

void State_Main::Update() {
  if (leaving) return;
  const bool covered = Game::Instance()->CurrentPopup() != nullptr;
  if (covered == hintCovered) return;
  hintCovered = covered;
  engine::GameObject* hint = tapHint.Get();
  if (!hint) return;
  // A hint left under a popup's dim would show through it, under the popup's own buttons.
  if (covered) {
    (void)Brimel::UiShowHide::HideAll(hint->transform);
  } else {
    Brimel::UiShowHide::ShowAll(hint->transform);
  }
}

// The labels count from one: index 4 shows 5 as the current level and 6 as the next.
void State_Main::ShowLevel() {
  if (engine::Text* label = currentLevel.Get()) label->SetText(std::to_string(PlayModel::level.index + 1));
  if (engine::Text* label = nextLevel.Get()) label->SetText(std::to_string(PlayModel::level.index + 2));
  if (engine::Image* bar = levelProgress.Get()) bar->SetFillAmount(0);
}

void State_Main::ColourSky() {
  const auto& sky = KelFactory::Levels::Materials().skyBox;
  const auto& colours = PlayModel::level.skyColor;
  // Without a sky material, or without sky colours for this level, the sky keeps the look it has.
  if (!sky || !colours) return;
  sky->SetColor("_BgColor1", colours->startColor);
  sky->SetColor("_BgColor2", colours->middleColor);
  sky->SetColor("_BgColor3", colours->endColor);
}

// The base class's Back is not called, so the home screen stays open unless the player answers
// yes.
void State_Main::Back() {
  if (auto* confirm = Game::Instance()->OpenPopup<Brimel::Popup_Confirm>())
    confirm->Setup(kQuitQuestion, true, true, [](bool yes) {
      if (yes) engine::Application::Quit();
    });
}

float State_Main::PreClose() {
  leaving = true;
  return GameState::PreClose();
}

void State_Main::StartGame() {
  // The start area has no hide motion of its own and stays under the finger for the half second the
  // screen takes to leave; a second press there must not open a second playing screen.
  if (leaving) return;
  const std::string lose = losePopup;
  const std::string win = winState;
  PlayModel::onLosed = [lose](std::function<void()> exitPlaying) { OnLost(lose, std::move(exitPlaying)); };
  PlayModel::onWin = [win](std::function<void()>) { OnWon(win); };
  (void)ScreenLinks::OpenState(playingState, false, kCaller);
}

void State_Main::OnLost(const std::string& losePopup, std::function<void()> exitPlaying) {
  // Leaves the playing screen first and reloads the playground after it, so the fresh level is set
  // up once the leave action has run. The action may be empty, and the reload then happens alone.
  auto close = [exitPlaying = std::move(exitPlaying)] {
    if (exitPlaying) exitPlaying();
    PlayGround::Instance()->Load();
  };
  Brimel::GameState* popup = ScreenLinks::OpenPopup(losePopup, kCaller);
  // Without a lose popup the player still goes home.
  if (!popup) {
    close();
    return;
  }
  // The lose popup sends the player home when it closes.
  if (auto* lose = dynamic_cast<Popup_Lose*>(popup)) lose->Setup(close);
}

void State_Main::OnWon(const std::string& winState) {
  // Runs while the profile still holds the level that was won. The level is raised next, and the
  // events are sent with the raised value.
  PlayModel::Finished();
  Profile::SetLevel(Profile::Level() + 1);
  SendLevelEndEvents(Profile::Level());
  // A won level is kept at once: a crash later in the run must not take it back.
  Profile::SaveLocal();
  (void)ScreenLinks::OpenState(winState, false, kCaller);
}

// The level arrives already raised by OnWon: winning index 5 comes in as 6 and sends the first
// pair of events. Values other than 6, 11, 21 and 51 send nothing.
void State_Main::SendLevelEndEvents(int level) {
  const Config::MetrixEvents& names = KelConfig::Metrix();
  const auto send = [](const std::string& event, const std::string& unique) {
    KelAnalytics::Metrix::NewEvent(event);
    KelAnalytics::Metrix::NewEvent(unique);
  };
  switch (level) {
    case 6:
      send(names.levelEnd5, names.levelEnd5Unique);
      break;
    case 11:
      send(names.levelEnd10, names.levelEnd10Unique);
      break;
    case 21:
      send(names.levelEnd20, names.levelEnd20Unique);
      break;
    case 51:
      send(names.levelEnd50, names.levelEnd50Unique);
      break;
    default:
      break;
  }
}

}  // namespace Kel

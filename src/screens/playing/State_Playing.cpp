/*
 * Runs one attempt at a level, from the start sound to its single win or loss. Start hooks the
 * pause button, the hero's state reports and the playground's obstacle count, then Update passes
 * the held finger to the hero. A Losing report goes through AfterTheDeath, which picks between the
 * revive offer and a plain loss; both a decline and a win come back through OnHeroState to
 * GameFinished. Callbacks hold a handle to the screen and check it, so one that arrives after the
 * screen is gone does nothing.
 */
#include "screens/playing/State_Playing.h"

#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/GameManager.h"
#include "frame/UiShowHide.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/EventSystem.h"
#include "screens/playing/Popup_Pause.h"
#include "screens/playing/Popup_Prelose.h"
#include "services/AudioManager.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(State_Playing, "State_Playing") {
  type.Required("controller", &State_Playing::controller);
  type.Required("heroProgress", &State_Playing::heroProgress);
  type.Required("pauseButton", &State_Playing::pauseButton);
  type.Required("currentLevel", &State_Playing::currentLevel);
  type.Required("nextLevel", &State_Playing::nextLevel);
}

namespace {

// The raw index, as analytics gets it: one less than the number the HUD shows for the same level.
std::string LevelIndex() {
  return std::to_string(PlayModel::level.index);
}

}  // namespace

void State_Playing::Start() {
  const engine::Handle<State_Playing> self(this);
  if (pauseButton)
    pauseButton->onClick.Add([self] {
      if (self) self->Back();
    });
  Brimel::UiShowHide::ShowAll(transform);
  if (Hero* hero = PlayGround::GetHero())
    hero->onStateChanged = [self](Hero::StateMode state) {
      if (self) self->OnHeroState(static_cast<int>(state));
    };
  PlayGround::Instance()->OnObstacleExplode = [self](int left, int total) {
    if (self) self->UpdateHeroProgress(left, total);
  };
  // Comes after onStateChanged is set, so a state reported from here on already reaches
  // OnHeroState.
  if (Hero* hero = PlayGround::GetHero()) hero->Idle();
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().start, 1);
  KelAnalytics::Levels::Start("0", LevelIndex());
  if (KelConfig::DebugMode())
    KelAd::Banner::Hide();
  else
    KelAd::Show(KelAd::Place(&Config::AdPlaces::playingBanner));
  // Index 4 shows 5 as the current level and 6 as the next.
  if (currentLevel) currentLevel->SetText(std::to_string(PlayModel::level.index + 1));
  if (nextLevel) nextLevel->SetText(std::to_string(PlayModel::level.index + 2));
  if (heroProgress) heroProgress->SetFillAmount(0);
}

void State_Playing::Update() {
  Hero* hero = PlayGround::GetHero();
  if (!hero || !controller) return;
  // A finger on a button (the pause) works the button, not the ball.
  const engine::EventSystem* events = engine::ServiceIfAny<engine::EventSystem>();
  const bool onButton = events && events->Pointer().pointerPress;
  // Called with false too, so letting go of the screen, or pressing a button, reaches the hero as
  // a release.
  hero->Move(controller->Value() && !onButton);
}

void State_Playing::UpdateHeroProgress(int obstaclesCount, int totalObstaclesCount) {
  // A level without obstacles leaves the bar as it is and keeps the division below away from zero.
  if (!heroProgress || totalObstaclesCount <= 0) return;
  // With 3 of 12 obstacles left the fill is (12 - 3) / 12 = 0.75.
  heroProgress->SetFillAmount(static_cast<float>(totalObstaclesCount - obstaclesCount) /
                              static_cast<float>(totalObstaclesCount));
}

void State_Playing::OnHeroState(int state) {
  switch (static_cast<Hero::StateMode>(state)) {
    case Hero::StateMode::Finished:
      GameFinished(true);
      break;
    case Hero::StateMode::Losed:
      GameFinished(false);
      break;
    case Hero::StateMode::Losing:
      // Losing does not end the attempt yet: the routine decides after the beat.
      StartRoutine(AfterTheDeath());
      break;
    default:
      break;
  }
}

engine::Routine State_Playing::AfterTheDeath() {
  // The wait runs on game time, so a pause opened during the beat holds it.
  co_await engine::Wait::Seconds(kLoseBeatSeconds);
  if (PlayModel::stats.killObstacles >= KelConfig::Gameplay()->minObstaclePrelose)
    GameFinishing();
  else
    GameFinished(false);
}

void State_Playing::GameFinished(bool winner) {
  // The hero reports its end once per state, but a loss after a revive offer reports Losed as well as
  // the Losing that made the offer: each attempt ends once.
  if (finished) return;
  // Set before the handler runs, so a second report made from inside it is ignored.
  finished = true;
  PlayModel::DoneHandler handler;
  if (winner) {
    KelAnalytics::Levels::Complete("0", LevelIndex(), 0);
    handler = PlayModel::onWin;
  } else {
    KelAnalytics::Levels::Fail("0", LevelIndex());
    handler = PlayModel::onLosed;
  }
  const engine::Handle<State_Playing> self(this);
  if (handler)
    handler([self] {
      if (self) self->Leave();
    });
}

void State_Playing::GameFinishing() {
  auto* offer = Brimel::GameManager::Game()->OpenPopup<Popup_Prelose>();
  // Captures nothing and looks the hero up when the answer comes, since the popup may answer much
  // later. Declining goes through the hero, whose Losed report then ends the attempt.
  const auto revive = [](bool keepmove) {
    Hero* hero = PlayGround::GetHero();
    if (!hero) return;
    if (!keepmove) {
      hero->Losed();
      return;
    }
    hero->Idle();
    hero->SetCombo(10000);
  };
  // Without the offer the attempt is lost as if it had been declined.
  if (!offer) {
    revive(false);
    return;
  }
  offer->Setup(revive);
}

void State_Playing::Back() {
  engine::Time::SetTimeScale(0);
  const engine::Handle<State_Playing> self(this);
  // Restores the time scale before anything else and without needing the screen, so the game never
  // stays frozen because the screen went away.
  const auto onClose = [self](bool goHome) {
    engine::Time::SetTimeScale(1);
    if (goHome && self) self->Leave();
  };
  if (auto* pause = Brimel::GameManager::Game()->OpenPopup<Popup_Pause>())
    pause->Setup(onClose);
  else
    onClose(false);
}

void State_Playing::Leave() {
  Brimel::GameState::Back();
}

}  // namespace Kel

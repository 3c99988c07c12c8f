/*
 * Runs one level over and over, with scripted input and events. Start settles the level number,
 * and Begin fills the play model, loads the playground and opens the playing screen; the win and
 * loss handlers it installs lead back to Begin. The model comes before the screen because
 * State_Playing reads the level and the handlers from it. Update compares the time since Begin
 * with the configured moments.
 */
#include "screens/playing/PlayingPreview.h"

#include <algorithm>
#include <string>

#include "config/KelFactory.h"
#include "frame/GameManager.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/app/App.h"
#include "platform/assets/Material.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"
#include "screens/playing/Popup_Lose.h"
#include "screens/playing/State_Playing.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PlayingPreview, "PlayingPreview") {
  type.Field("level", &PlayingPreview::level)
      .Field("holdFrom", &PlayingPreview::holdFrom)
      .Field("holdFor", &PlayingPreview::holdFor)
      .Field("offerReviveAt", &PlayingPreview::offerReviveAt)
      .Field("pauseAt", &PlayingPreview::pauseAt)
      .Field("loseAt", &PlayingPreview::loseAt);
}

void PlayingPreview::Start() {
  if (level <= 0) level = engine::App::Options().level.value_or(1);
  Begin();
}

void PlayingPreview::Begin() {
  // Levels count from 1 and indices from 0: level 5 gives index 4 and the name "Level 5". A level
  // below 1 from the options falls back to index 0.
  const int index = std::max(0, level - 1);
  PlayModel::Reset();
  PlayModel::level.index = index;
  PlayModel::level.name = "Level " + std::to_string(index + 1);
  PlayModel::level.SetColors(KelFactory::Levels::LevelsColor::Get(index));
  if (const auto& sky = KelFactory::Levels::Materials().skyBox; sky && PlayModel::level.skyColor) {
    sky->SetColor("_BgColor1", PlayModel::level.skyColor->startColor);
    sky->SetColor("_BgColor2", PlayModel::level.skyColor->middleColor);
    sky->SetColor("_BgColor3", PlayModel::level.skyColor->endColor);
  }
  PlayGround::Instance()->Load();
  // The handlers sit in PlayModel and can outlast this component, so they reach it through a
  // handle.
  const engine::Handle<PlayingPreview> self(this);
  const auto again = [self] {
    if (self) self->Begin();
  };
  PlayModel::onLosed = [again](std::function<void()> exitPlaying) {
    auto* lose = Brimel::GameManager::Game()->OpenPopup<Popup_Lose>();
    // The finished screen is left before Begin opens a new one. If the popup cannot open, this
    // runs at once and the loop goes on.
    const auto leave = [exitPlaying, again] {
      if (exitPlaying) exitPlaying();
      again();
    };
    if (lose)
      lose->Setup(leave);
    else
      leave();
  };
  PlayModel::onWin = [again](std::function<void()> exitPlaying) {
    if (exitPlaying) exitPlaying();
    again();
  };
  elapsed = 0;
  offered = paused = lost = false;
  (void)Brimel::GameManager::Game()->OpenState<State_Playing>(false);
}

void PlayingPreview::Update() {
  elapsed += engine::Time::DeltaTime();
  if (holdFrom >= 0 && elapsed >= holdFrom) {
    // With holdFrom 2 and holdFor 3 the finger is down from 2 up to, but not including, 5 seconds;
    // after that a pointer still down is released.
    const bool held = elapsed < holdFrom + holdFor;
    if (held || engine::Input::PointerHeld()) engine::Input::SetPointer({360, 400}, held);
  }
  auto* playing = dynamic_cast<State_Playing*>(Brimel::GameManager::Game()->CurrentState());
  // While another state is current the events below wait: their flags stay unset, so they fire
  // late rather than being lost.
  if (!playing) return;
  if (offerReviveAt >= 0 && !offered && elapsed >= offerReviveAt) {
    offered = true;
    playing->GameFinishing();
  }
  if (pauseAt >= 0 && !paused && elapsed >= pauseAt) {
    paused = true;
    playing->Back();
  }
  if (loseAt >= 0 && !lost && elapsed >= loseAt) {
    lost = true;
    if (Hero* hero = PlayGround::GetHero()) hero->Losing();
  }
}

}  // namespace Kel

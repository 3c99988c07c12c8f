// State_Playing: the screen over a level being played. It feeds the held finger to the hero, keeps the
// level numbers and the progress bar on its HUD, reports the level's start and end, and turns the
// hero's end states into the end of the attempt: a late loss first offers a revive, a win or a final
// loss goes to the handlers the home screen put in the play model, a beat after the ball burst so the
// death reads before a popup covers it. The pause button and the back key pause the game.
#pragma once

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kel {

class PlayerController;

class State_Playing : public Brimel::GameState {
  ENGINE_OBJECT(State_Playing, Brimel::GameState)

 public:
  // Seconds of game time from the ball's death to the revive offer or the lose popup.
  static constexpr float kLoseBeatSeconds = 0.9f;

  engine::Handle<PlayerController> controller;
  engine::Handle<engine::Image> heroProgress;
  engine::Handle<engine::Button> pauseButton;
  engine::Handle<engine::Text> currentLevel;
  engine::Handle<engine::Text> nextLevel;

  // The bar's fill from the obstacles left and the obstacles of the level.
  void UpdateHeroProgress(int obstaclesCount, int totalObstaclesCount);
  // Offers a revive.
  void GameFinishing();
  // Ends the attempt as a win or a loss.
  void GameFinished(bool winner);
  // The pause.
  void Back() override;

  void Start() override;
  void Update() override;

 private:
  void OnHeroState(int state);
  engine::Routine AfterTheDeath();
  // Leaves this screen for the one beneath it.
  void Leave();
  bool finished = false;
};

}  // namespace Kel

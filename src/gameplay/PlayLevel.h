// PlayLevel: plays one level with the mouse (or a finger) and no screens around it, for tuning the
// feel: the first press starts play, holding presses the ball down, and a win or a loss starts the
// same level again after a short pause. The level comes from `--level N` (N counted from 1); the skin
// and the combo effect from the scene's `hero` and `boost`.
#pragma once

#include "gameplay/BotFinger.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Routine;
}

namespace Kel {

class Hero;
class PlayerController;

class PlayLevel : public engine::Component {
  ENGINE_OBJECT(PlayLevel, engine::Component)

 public:
  int level = 0;  // from 1; 0 takes the command line's level
  int hero = 0;   // the ball's skin and its combo effect, by shop id
  int boost = 0;
  float restartDelay = 1.5f;  // seconds between the end of an attempt and the next one
  float loseDelay = 0.8f;     // seconds the death burst shows before the attempt counts as lost
  bool autoplay = false;      // a bot presses, lifting over death zones (or the command line's --autoplay)

  int Attempts() const { return attempts; }
  int Wins() const { return wins; }
  int Losses() const { return losses; }

  void Start() override;
  void Update() override;

  // Prepares the play model for the level and loads the playground with a new hero.
  void Begin();

 private:
  void OnHeroState(int state);
  engine::Routine Restart(bool lost);
  engine::Handle<PlayerController> controller;
  BotFinger bot;  // the command line's --bot-skill and --bot-seed
  bool ending = false;
  int attempts = 0;
  int wins = 0;
  int losses = 0;
};

}  // namespace Kel

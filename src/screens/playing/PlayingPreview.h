// PlayingPreview: plays one level through the playing screen and its popups with no home screen in
// front, for tuning the HUD and for pictures of it. It prepares the level as the home screen does and
// hands the attempt's end back to itself: a loss shows the lose popup, and either end starts the level
// again. It can hold the finger down for a while, and can make the revive offer after a delay.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class PlayingPreview : public engine::Component {
  ENGINE_OBJECT(PlayingPreview, engine::Component)

 public:
  int level = 0;             // from 1; 0 takes the command line's level
  float holdFrom = -1;       // seconds after the start at which the finger goes down; below 0 never
  float holdFor = 0;         // seconds the finger stays down
  float offerReviveAt = -1;  // seconds after the start at which the revive offer opens; below 0 never
  float pauseAt = -1;        // seconds after the start at which the game pauses; below 0 never
  float loseAt = -1;         // seconds after the start at which the hero starts losing; below 0 never

  void Start() override;
  void Update() override;
  // Prepares the level and opens the playing screen over it.
  void Begin();

 private:
  float elapsed = 0;
  bool offered = false;
  bool paused = false;
  bool lost = false;
};

}  // namespace Kel

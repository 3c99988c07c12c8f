// LoadingIndicator: a row of dots that rise and brighten one after another, on real time so it keeps
// moving while the game is paused or busy starting. Each child of the object is a dot (an Image).
#pragma once

#include "platform/core/Component.h"

namespace Kel {

class LoadingIndicator : public engine::Component {
  ENGINE_OBJECT(LoadingIndicator, engine::Component)

 public:
  float cycle = 1.2f;       // seconds for the wave to pass over the row
  float lift = 18;          // how far a dot rises at its peak, in reference units
  float grow = 0.35f;       // extra scale at the peak
  float restAlpha = 0.35f;  // opacity of a dot at rest

  void Update() override;
  // The wave's height (0..1) at a dot for a moment of real time.
  float WaveAt(int dot, int dots, double seconds) const;
};

}  // namespace Kel

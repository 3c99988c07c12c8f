// Skins: the ball skins, one recipe each: the ball's texture (or none for a plain colour), an optional
// glow painted over it (an additive shell, for stripes and cracks that shine on their own), how glossy
// it is, an optional planet ring, and the colours of its death burst and splash.
#pragma once

#include <string>
#include <vector>

#include "SphereTexture.h"

namespace heroart {

struct SkinSpec {
  std::string name;  // the folder under Game/HeroArt
  unsigned color;    // the material's colour (multiplies the texture)
  float glossiness;
  unsigned emission = 0;   // added light, for skins that glow all over
  SpherePainter body;      // empty: a plain ball of `color`
  SpherePainter glow;      // empty: no glow shell; black where nothing glows
  unsigned ringColor = 0;  // non-zero: the ball wears a planet's ring of this colour
  unsigned burst[2];       // the death burst's two colours
  unsigned splash[2];      // the splash's colour and its droplets' colour
};

// Every skin, in catalog order (the default first).
const std::vector<SkinSpec>& Skins();

}  // namespace heroart

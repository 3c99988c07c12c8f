// EffectSprites: the small white images the effects' particles and trails are drawn with (particles
// tint them with their own colours), and the splats the balls leave on the rings.
#pragma once

#include <string>
#include <vector>

namespace heroart {

struct EffectSprite {
  std::string name;  // file name under Game/BoostArt/Sprites, without extension
  std::string png;
};

// Star, Heart, Snowflake, SmokeRing, Bubble, Bolt, Puff, Glow, Spark and the trails' soft strip.
std::vector<EffectSprite> DrawEffectSprites();

// A splat of paint: a wobbly blob with droplets thrown round it, its shape drawn from `seed`. The blob is
// `color`, the droplets `dropColor`; the image is `size` pixels square.
std::string DrawSplat(unsigned seed, unsigned color, unsigned dropColor, int size);

}  // namespace heroart

// Effects: the recipes of the game's sound effects, one function per sound, all at one sample rate.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sound {

constexpr int kEffectRate = 22050;
// Every effect peaks here (-1 dBFS), so effects sit at one loudness and none clips.
constexpr double kEffectPeak = 0.891;
// ... unless its level over its length would be above this (-12 dBFS), which then sets it.
constexpr double kEffectMaxRms = 0.251;

struct Effect {
  std::string name;  // file name under Game/Sounds, without extension
  Buffer (*make)(int rate);
};

// Every effect, in a fixed order.
const std::vector<Effect>& Effects();

// Makes one effect ready to write: offset removed, edges faded, peak normalised.
Buffer Render(const Effect& effect);

}  // namespace sound

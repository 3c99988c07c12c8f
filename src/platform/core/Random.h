// Random: the engine's global generator (xorshift128), used for everything that need not repeat:
// gem packs, explosions, previews, reward rolls. Seeded from the clock at start; tests may fix the seed.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  static glm::vec3 InsideUnitSphere();
  static glm::vec3 OnUnitSphere();
  static uint32_t NextUInt();
};

}  // namespace engine

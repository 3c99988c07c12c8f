/*
 * Produces pseudo-random numbers from one shared xorshift state, seeded from the clock until
 * InitState replaces it. The other draws are built on NextUInt, so they all advance the same
 * sequence.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

struct State {
  uint32_t x, y, z, w;
};

State MakeState(uint32_t seed) {
  // Spread the seed with a multiplicative hash; an all-zero state would never move.
  State s{seed, seed * 1812433253u + 1, 0, 0};
  s.z = s.y * 1812433253u + 1;
  s.w = s.z * 1812433253u + 1;
  if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
  return s;
}

State& GetState() {
  static State state =
      MakeState(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return state;
}

}  // namespace

void Random::InitState(uint32_t seed) {
  GetState() = MakeState(seed);
}

uint32_t Random::NextUInt() {
  State& s = GetState();
  const uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Computed in 64 bits because the span can exceed an int. For Range(3, 7) the span is 4, and a
  // draw of 10 gives 3 + 2 = 5.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value() {
  // Keeps 23 bits, which a float holds exactly; both 0 and 1 can occur.
  return static_cast<float>(NextUInt() & 0x7fffff) / static_cast<float>(0x7fffff);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the cube's corners are redrawn to keep the distribution even, so the number of
    // draws varies.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p = InsideUnitSphere();
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Redraws points too near the centre, where dividing by the length would be imprecise or
    // divide by zero.
    if (length > 1e-4f) return p / length;
  }
}

}  // namespace engine

#include "gameplay/BotPerson.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Hero.h"

namespace Kel {

namespace {

// The ball drops onto the ring below in about this long once the top ring breaks under it.
constexpr float kFallSeconds = 0.1f;
// Points of the look ahead at which the tower is pictured, from what is seen to the anticipation.
constexpr int kLookSteps = 4;
// A player who has waited this long for a moment that suits both rings goes by the top ring alone.
constexpr double kPatienceSeconds = 1.0;
// The seed of the reaction draws is mixed so that seeds 0, 1, 2 ... give unrelated runs.
constexpr uint32_t kSeedMix = 0x9E3779B9u;

int32_t SeedOf(uint32_t seed) {
  uint32_t x = seed * kSeedMix + 0x7F4A7C15u;
  x ^= x >> 16;
  return static_cast<int32_t>(x & 0x7FFFFFFF);
}

}  // namespace

BotPerson::BotPerson(const BotTraits& t, uint32_t seed) : traits(t), random(SeedOf(seed)) {
  reaction = DrawReaction();
}

void BotPerson::Reset() {
  newest = -1;
  kept = 0;
  pressing = false;
  liftedAt = -1;  // from the first frame seen
  lookedSafe = true;
  missedUntil = -1;
}

float BotPerson::DrawReaction() {
  // Log-normal about the mean: most answers near it, a few slow ones, none instant.
  const double u1 = std::max(random.NextDouble(), 1e-9);
  const double u2 = random.NextDouble();
  const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  const double sigma = traits.reactionSpread;
  const double factor = std::exp(sigma * normal - sigma * sigma / 2);
  return traits.reaction * static_cast<float>(std::clamp(factor, 0.5, 2.0));
}

const BotView& BotPerson::Seen(double time) const {
  // The newest view drawn at or before `time`, else the oldest kept.
  for (int back = 0; back < kept; ++back) {
    const BotView& view = views[static_cast<size_t>((newest - back + kViews) % kViews)];
    if (view.time <= time + 1e-9) return view;
  }
  return views[static_cast<size_t>((newest - kept + 1 + kViews) % kViews)];
}

bool BotPerson::LooksSafe(const BotView& view, bool belowToo) const {
  if (view.immortal || view.rings == 0) return true;
  const BotRingView& top = view.ring[0];
  for (int step = 0; step <= kLookSteps; ++step) {
    const float ahead = traits.anticipation * static_cast<float>(step) / kLookSteps;
    const int piece = top.PieceUnderBall(view.drift * ahead);
    if (piece >= 0 && top.deadly[piece]) return false;
    // A breakable piece gives way at once: what lies below it then is where the ball lands.
    if (belowToo && view.rings > 1 && view.ring[1].DeadlyUnderBall(view.drift * (ahead + kFallSeconds)))
      return false;
  }
  return true;
}

bool BotPerson::Decide(const Hero& hero, double now) {
  const BotView* before = newest >= 0 ? &views[static_cast<size_t>(newest)] : nullptr;
  const int next = (newest + 1) % kViews;
  BotView& view = views[static_cast<size_t>(next)];
  BotView::Capture(hero, now, before, view);
  newest = next;
  kept = std::min(kept + 1, kViews);

  const Hero::StateMode state = hero.State();
  if (liftedAt < 0 || (state != Hero::StateMode::Idle && state != Hero::StateMode::Moving)) {
    pressing = false;
    liftedAt = now;
  }
  if (state != Hero::StateMode::Idle && state != Hero::StateMode::Moving) return false;
  const bool patient = pressing || now - liftedAt < kPatienceSeconds;
  bool safe = LooksSafe(Seen(now - reaction), traits.ringsSeen > 1 && patient);
  // A death zone that comes into sight may be missed, and then seen only a reaction time later.
  if (lookedSafe && !safe && random.NextDouble() < traits.misjudge) missedUntil = now + DrawReaction();
  lookedSafe = safe;
  if (now < missedUntil) safe = true;
  bool press = safe;
  if (pressing && !press && now - pressedAt < traits.hold) press = true;
  if (press != pressing) {
    pressing = press;
    (pressing ? pressedAt : liftedAt) = now;
    reaction = DrawReaction();
  }
  return pressing;
}

}  // namespace Kel

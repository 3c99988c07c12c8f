#include "gameplay/BotPerson.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Hero.h"

namespace Kel {

namespace {

// A pressed ball smashes through a ring in about this long: the ring below is where it is next.
constexpr float kRingSeconds = 0.065f;
// A lifted finger stays up at least this long before it can press again.
constexpr double kLiftSeconds = 0.08;
// A player who has waited this long for a moment that suits every ring looked at goes by the top one.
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
  seenAt = -1e9;
  lookedSafe = true;
  missedUntil = -1;
  tapping = tapped = false;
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

bool BotPerson::LooksSafe(const BotView& view, int depth) const {
  if (view.immortal) return true;
  const int rings = std::min(depth, view.rings);
  // The moment the player reads the tower at, a margin either side of it, and down the rings the ball
  // would smash through one after another, as far down as the player looks.
  for (int step = -1; step <= 1; ++step) {
    const float ahead = std::max(0.0f, traits.anticipation + traits.margin * static_cast<float>(step));
    for (int ring = 0; ring < rings; ++ring)
      if (view.ring[ring].DeadlyUnderBall(view.drift * (ahead + kRingSeconds * static_cast<float>(ring))))
        return false;
  }
  return true;
}

bool BotPerson::PieceToBreak(const BotView& view) const {
  return view.rings > 0 && view.ring[0].PieceUnderBall(view.drift * traits.anticipation) >= 0;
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
  // What is seen moves on with time: a new reaction time never shows an older frame again.
  seenAt = std::max(seenAt, now - reaction);
  const BotView& seen = Seen(seenAt);
  const bool deepSafe = LooksSafe(seen, traits.ringsSeen);
  // A player tired of waiting goes by the top ring alone, knowing the ball lands on a death zone: a tap,
  // once a piece is there to break.
  bool safe = deepSafe || (!patient && traits.ringsSeen > 1 && LooksSafe(seen, 1) && PieceToBreak(seen));
  const bool tap = safe && !deepSafe;
  // A death zone that comes into sight may be missed, and then seen only a reaction time later.
  if (lookedSafe && !safe && random.NextDouble() < traits.misjudge) missedUntil = now + DrawReaction();
  lookedSafe = safe;
  if (now < missedUntil) safe = true;
  bool press = safe;
  if (pressing && !press && now - pressedAt < traits.hold) press = true;
  if (pressing && tapping && now - pressedAt >= traits.hold) press = false;
  if (!pressing && press && now - liftedAt < kLiftSeconds) press = false;
  // After a tap the finger waits to see the tapped ring go (or gives up waiting a while later).
  if (!pressing && press && tapped && seen.rings > 0 && seen.ring[0].obstacle == tappedRing &&
      now - liftedAt < reaction + kPatienceSeconds)
    press = false;
  if (press != pressing) {
    pressing = press;
    (pressing ? pressedAt : liftedAt) = now;
    reaction = DrawReaction();
    if (pressing) {
      tapping = tap;
      tapped = false;
      if (seen.rings > 0) tappedRing = seen.ring[0].obstacle;
    } else {
      tapped = tapping;
      tapping = false;
    }
  }
  return pressing;
}

}  // namespace Kel

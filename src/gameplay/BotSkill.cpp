#include "gameplay/BotSkill.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Kel {

namespace {

// Traits are set for a beginner (0) and a good player (0.8) and carry on in the same line above it.
float Blend(float beginner, float good, float level) {
  return beginner + (good - beginner) * (level / 0.8f);
}

}  // namespace

BotSkill BotSkill::Of(float level, bool holds) {
  if (holds) return {Kind::Holder, 0};
  if (level >= 1) return {Kind::Perfect, 1};
  return {Kind::Person, std::max(0.0f, level)};
}

BotTraits BotSkill::Traits() const {
  BotTraits t;
  if (kind != Kind::Person) return t;
  t.reaction = Blend(0.35f, 0.18f, level);
  t.reactionSpread = 0.25f;
  // A beginner makes up for a third of the reaction time, a good player for all of it.
  t.anticipation = t.reaction * std::min(1.0f, Blend(0.3f, 1.0f, level));
  t.margin = 0.04f;
  t.hold = Blend(0.3f, 0.12f, level);
  t.misjudge = std::max(0.01f, Blend(0.2f, 0.04f, level));
  // A beginner looks at the top ring only, an average player the ring below it too, a good player three rings
  // down.
  t.ringsSeen = std::clamp(1 + static_cast<int>(std::floor(Blend(0, 2.5f, level))), 1, 4);
  return t;
}

std::string BotSkill::Name() const {
  if (kind == Kind::Holder) return "hold";
  return fmt::format("{:g}", level);
}

}  // namespace Kel

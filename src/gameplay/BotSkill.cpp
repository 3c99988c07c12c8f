#include "gameplay/BotSkill.h"

#include <algorithm>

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
  t.anticipation = Blend(0.08f, 0.3f, level);
  t.hold = Blend(0.3f, 0.12f, level);
  t.misjudge = std::max(0.01f, Blend(0.2f, 0.04f, level));
  t.ringsSeen = level >= 0.5f ? 2 : 1;
  return t;
}

std::string BotSkill::Name() const {
  if (kind == Kind::Holder) return "hold";
  return fmt::format("{:g}", level);
}

}  // namespace Kel

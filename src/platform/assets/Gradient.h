// Gradient: a colour that varies over 0..1, from colour keys and alpha keys, blended linearly
// (mode 0) or held in fixed steps (mode 1: each key's colour fills the span up to it).
// JSON: {"colorKeys":[{"color":{...},"time":t}], "alphaKeys":[{"alpha":a,"time":t}], "mode":m}.
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

struct GradientColorKey {
  ENGINE_RECORD(GradientColorKey)

 public:
  GradientColorKey() = default;
  GradientColorKey(const Color& c, float t) : color(c), time(t) {}
  Color color = Color::White();
  float time = 0;
};

struct GradientAlphaKey {
  ENGINE_RECORD(GradientAlphaKey)

 public:
  GradientAlphaKey() = default;
  GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
  float alpha = 1;
  float time = 0;
};

enum class GradientMode { Blend = 0, Fixed = 1 };
ENGINE_ENUM_NAMES(GradientMode, Blend, Fixed)

class Gradient {
  ENGINE_RECORD(Gradient)

 public:
  Color Evaluate(float time) const;

  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;
};

}  // namespace engine

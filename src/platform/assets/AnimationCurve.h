// AnimationCurve: a keyframed function of one variable. Between two keys it is the cubic Hermite spline
// of their values with the left key's out-tangent and the right key's in-tangent, both scaled by the
// keys' time interval; outside the keys the wrap mode applies. No keys gives 0, one key its value.
// Keys read from JSON are put in time order (a hand-written or remote curve may list them in any order).
// JSON: {"keys":[{"time","value","inTangent","outTangent"}...], "preWrapMode", "postWrapMode"}.
#pragma once

#include <vector>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

struct Keyframe {
  ENGINE_RECORD(Keyframe)

 public:
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0)
      : time(t), value(v), inTangent(in), outTangent(out) {}
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
ENGINE_ENUM_NAMES(WrapMode, Clamp, Loop, PingPong)

class AnimationCurve {
  ENGINE_RECORD(AnimationCurve)

 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> curveKeys) : keys(std::move(curveKeys)) {}

  // The smooth S from (t0, v0) to (t1, v1) with flat tangents.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  bool Empty() const { return keys.empty(); }
  // The time span of the keys (0 for fewer than two keys).
  float Length() const;
  // Puts the keys in time order; keys at the same time keep their order (a step).
  void SortKeys();

  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;
};

}  // namespace engine

/*
 * Builds keyframed curves, describes them to the reflection system and evaluates them. Evaluate
 * brings the time into the keys' range, finds the surrounding pair by binary search and blends the
 * two. All of this relies on keys in time order: the constructor and the builders keep the order
 * they are given, so code that fills or edits `keys` directly must call SortKeys before
 * evaluating.
 */
#include "platform/assets/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Keyframe, "Keyframe") {
  type.Field("time", &Keyframe::time);
  type.Field("value", &Keyframe::value);
  type.Field("inTangent", &Keyframe::inTangent);
  type.Field("outTangent", &Keyframe::outTangent);
}

ENGINE_DEFINE_TYPE(AnimationCurve, "AnimationCurve") {
  type.Field("keys", &AnimationCurve::keys);
  type.Field("preWrapMode", &AnimationCurve::preWrapMode);
  type.Field("postWrapMode", &AnimationCurve::postWrapMode);
  type.AfterRead<&AnimationCurve::SortKeys>();
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents are slopes in value per unit of time: (0, 0) to (2, 6) gives 3 at both keys, which
  // makes the cubic a straight line. Equal times would divide by zero, so they get a flat slope.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Length() const {
  return keys.size() < 2 ? 0 : keys.back().time - keys.front().time;
}

void AnimationCurve::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

namespace {

// Maps a time outside [start, end] back inside by the wrap mode.
float Wrap(float time, float start, float end, WrapMode mode) {
  const float length = end - start;
  // Keys that all share one time leave no range to repeat, and fmod by zero would give NaN.
  if (length <= 0) return start;
  switch (mode) {
    case WrapMode::Loop: {
      float offset = std::fmod(time - start, length);
      // fmod keeps the sign of its first argument. Over [0, 2], time -0.5 gives -0.5, and adding
      // the length moves it to 1.5.
      if (offset < 0) offset += length;
      return start + offset;
    }
    case WrapMode::PingPong: {
      // One period runs forwards and then back, so it is twice the length. Over [0, 2], time 3
      // gives offset 3, which folds to 4 - 3 = 1.
      float offset = std::fmod(time - start, 2 * length);
      if (offset < 0) offset += 2 * length;
      return start + (offset <= length ? offset : 2 * length - offset);
    }
    default:
      return std::clamp(time, start, end);
  }
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1) return keys.front().value;
  const float start = keys.front().time;
  const float end = keys.back().time;
  if (time < start) {
    if (preWrapMode == WrapMode::Clamp) return keys.front().value;
    time = Wrap(time, start, end, preWrapMode);
  } else if (time > end) {
    if (postWrapMode == WrapMode::Clamp) return keys.back().value;
    time = Wrap(time, start, end, postWrapMode);
  }
  // The first key later than `time`; the segment is [right - 1, right].
  auto it =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // A time exactly on the last key has no later key, so it ends here instead of reading past the
  // end.
  if (it == keys.end()) return keys.back().value;
  if (it == keys.begin()) return keys.front().value;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // An infinite tangent means a step: hold the left value.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // From here on the position is a fraction of the segment, while tangents are per unit of time,
  // hence their factor `span` below. For EaseInOut(0, 0, 2, 10) at time 0.5, s is 0.25 and h01 is
  // 0.15625, so the result is 1.5625.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine

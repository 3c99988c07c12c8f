/*
 * Evaluates a colour gradient by running one sampling template twice, over the colour keys and
 * over the alpha keys, and joining the results. The two lists are independent: they may differ in
 * length and in key times, and share only the blend mode and the clamped time.
 */
#include "platform/assets/Gradient.h"

#include <algorithm>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(GradientColorKey, "GradientColorKey") {
  type.Field("color", &GradientColorKey::color);
  type.Field("time", &GradientColorKey::time);
}

ENGINE_DEFINE_TYPE(GradientAlphaKey, "GradientAlphaKey") {
  type.Field("alpha", &GradientAlphaKey::alpha);
  type.Field("time", &GradientAlphaKey::time);
}

ENGINE_DEFINE_TYPE(Gradient, "Gradient") {
  type.Field("colorKeys", &Gradient::colorKeys);
  type.Field("alphaKeys", &Gradient::alphaKeys);
  type.Field("mode", &Gradient::mode);
}

namespace {

// Samples keys of any kind (given how to read a key's time and blend two keys); keys are used in time
// order without assuming they were written sorted.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
  // Evaluate passes white and full opacity here, so a gradient without keys leaves what it tints
  // unchanged.
  if (keys.empty()) return fallback;
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& k : keys) {
    // For keys at the same time, >= makes the last listed one `before`, and the strict < below
    // makes the first listed one `after`.
    if (k.time <= t && (!before || k.time >= before->time)) before = &k;
    if (k.time >= t && (!after || k.time < after->time)) after = &k;
  }
  // Outside the keys' range the nearest key's value holds.
  if (!before) return get(*after);
  if (!after) return get(*before);
  // Fixed mode takes the key at or after t: with keys at 0.3 and 1, t = 0.3 gives the first and t
  // = 0.5 the second.
  if (mode == GradientMode::Fixed) return get(*after);
  const float span = after->time - before->time;
  // When t falls exactly on a key, both pointers have the same time, and this avoids dividing by
  // zero.
  if (span <= 0) return get(*before);
  // With keys at 0.2 and 0.6, t = 0.3 gives 0.25, a quarter of the way to the later key.
  const float f = (t - before->time) / span;
  return get(*before) + (get(*after) - get(*before)) * f;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
  // Supplies just the arithmetic the blend in Sample needs, and leaves out the colour keys' own
  // alpha, which is ignored.
  struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
  };
  const Rgb rgb = Sample(colorKeys, t, mode, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  const float alpha = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine

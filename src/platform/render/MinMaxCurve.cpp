/*
 * Evaluates particle settings whose mode decides which of their fields count; the rest are
 * ignored. The caller supplies both the time and the random pick, so the same inputs give the same
 * result and no state is kept here. The factories set the mode together with the fields it reads.
 */
#include "platform/render/MinMaxCurve.h"

#include <algorithm>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(MinMaxCurve, "MinMaxCurve") {
  type.Field("mode", &MinMaxCurve::mode);
  type.Field("constant", &MinMaxCurve::constant);
  type.Field("constantMin", &MinMaxCurve::constantMin);
  type.Field("curve", &MinMaxCurve::curve);
  type.Field("curveMin", &MinMaxCurve::curveMin);
  type.Field("multiplier", &MinMaxCurve::multiplier);
}

ENGINE_DEFINE_TYPE(MinMaxGradient, "MinMaxGradient") {
  type.Field("mode", &MinMaxGradient::mode);
  type.Field("color", &MinMaxGradient::color);
  type.Field("colorMin", &MinMaxGradient::colorMin);
  type.Field("gradient", &MinMaxGradient::gradient);
  type.Field("gradientMin", &MinMaxGradient::gradientMin);
}

MinMaxCurve MinMaxCurve::Between(float low, float high) {
  MinMaxCurve c;
  c.mode = CurveMode::TwoConstants;
  // The two values are not sorted; MaxValue compares both for that reason.
  c.constantMin = low;
  c.constant = high;
  return c;
}

MinMaxCurve MinMaxCurve::FromCurve(AnimationCurve curve, float scale) {
  MinMaxCurve c;
  c.mode = CurveMode::Curve;
  c.curve = std::move(curve);
  c.multiplier = scale;
  return c;
}

float MinMaxCurve::Evaluate(float t, float random) const {
  switch (mode) {
    case CurveMode::Constant:
      return constant;
    case CurveMode::TwoConstants:
      // A pick of 0 gives constantMin and 1 gives constant: 2 and 6 with a pick of 0.25 give 3.
      // The multiplier is left out, as it applies to curves only.
      return constantMin + (constant - constantMin) * random;
    case CurveMode::Curve:
      return curve.Evaluate(t) * multiplier;
    case CurveMode::TwoCurves: {
      const float lo = curveMin.Evaluate(t), hi = curve.Evaluate(t);
      // Both curves are read at the same t, blended, then scaled: 1 and 3 with a pick of 0.5 and a
      // multiplier of 2 give 4.
      return (lo + (hi - lo) * random) * multiplier;
    }
  }
  // Reached only if mode holds a number outside the enum.
  return constant;
}

float MinMaxCurve::MaxValue() const {
  auto curveMax = [](const AnimationCurve& c) {
    // Starting from the first key rather than 0 keeps the result right when all values are
    // negative. A curve without keys counts as 0.
    float m = c.keys.empty() ? 0.0f : c.keys.front().value;
    for (const Keyframe& k : c.keys) m = std::max(m, k.value);
    return m;
  };
  switch (mode) {
    case CurveMode::Constant:
      return constant;
    case CurveMode::TwoConstants:
      return std::max(constant, constantMin);
    case CurveMode::Curve:
      return curveMax(curve) * multiplier;
    case CurveMode::TwoCurves:
      return std::max(curveMax(curve), curveMax(curveMin)) * multiplier;
  }
  return constant;
}

MinMaxGradient MinMaxGradient::FromGradient(Gradient g) {
  MinMaxGradient m;
  m.mode = GradientPickMode::Gradient;
  m.gradient = std::move(g);
  return m;
}

Color MinMaxGradient::Evaluate(float t, float random) const {
  switch (mode) {
    case GradientPickMode::Color:
      return color;
    case GradientPickMode::TwoColors:
      // The pick blends the two colours, so a particle can get any shade between them and not just
      // one or the other.
      return Color::Lerp(colorMin, color, random);
    case GradientPickMode::Gradient:
      return gradient.Evaluate(t);
    case GradientPickMode::TwoGradients:
      // Time chooses the place in both gradients, and the pick then blends the two colours found
      // there.
      return Color::Lerp(gradientMin.Evaluate(t), gradient.Evaluate(t), random);
  }
  return color;
}

}  // namespace engine

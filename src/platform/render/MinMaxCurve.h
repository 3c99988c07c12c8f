// MinMaxCurve and MinMaxGradient: a particle setting that is a constant, a curve over the system's or
// the particle's life, or a random pick between two constants, curves, colours or gradients (each
// particle keeps its own random pick for its whole life).
// JSON: {"constant": 2}, {"mode": 3, "constantMin": 1, "constant": 2}, {"mode": 1, "curve": {...}} ...
#pragma once

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Gradient.h"
#include "platform/core/Color.h"
#include "platform/reflect/EnumNames.h"

namespace engine {

enum class CurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
ENGINE_ENUM_NAMES(CurveMode, Constant, Curve, TwoCurves, TwoConstants)

struct MinMaxCurve {
  ENGINE_RECORD(MinMaxCurve)

 public:
  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value), constantMin(value) {}  // NOLINT: a number is a constant
  static MinMaxCurve Between(float low, float high);
  static MinMaxCurve FromCurve(AnimationCurve c, float scale = 1);

  // `t` is the normalised time (0..1) the curve is read at; `random` the pick in 0..1.
  float Evaluate(float t, float random = 0.5f) const;
  // The largest value the setting can take (for sizing buffers and bounds).
  float MaxValue() const;

  CurveMode mode = CurveMode::Constant;
  float constant = 0;     // the constant, or the upper one of two
  float constantMin = 0;  // the lower of two constants
  AnimationCurve curve;   // the curve, or the upper one of two
  AnimationCurve curveMin;
  float multiplier = 1;  // scales curves
};

enum class GradientPickMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };
ENGINE_ENUM_NAMES(GradientPickMode, Color, Gradient, TwoColors, TwoGradients)

struct MinMaxGradient {
  ENGINE_RECORD(MinMaxGradient)

 public:
  MinMaxGradient() = default;
  MinMaxGradient(const Color& c) : color(c), colorMin(c) {}  // NOLINT: a colour is a constant
  static MinMaxGradient FromGradient(Gradient g);

  Color Evaluate(float t, float random = 0.5f) const;

  GradientPickMode mode = GradientPickMode::Color;
  Color color = Color::White();  // the colour, or the upper one of two
  Color colorMin = Color::White();
  Gradient gradient;  // the gradient, or the upper one of two
  Gradient gradientMin;
};

}  // namespace engine

// Curve evaluation: the Hermite segments, wrap modes and the degenerate cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Gradient.h"
#include "platform/reflect/Fields.h"

using namespace engine;

// With no keys there is nothing to interpolate, so the result is zero. With one key there is no
// segment either, and its value holds at every time tried, before the key and after it. The
// comparisons are exact because no arithmetic should touch the value.
TEST(AnimationCurve, EmptyGivesZeroAndOneKeyItsValue) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.3f), 0);
  AnimationCurve one({Keyframe(0.5f, 7)});
  EXPECT_EQ(one.Evaluate(-3), 7);
  EXPECT_EQ(one.Evaluate(9), 7);
}

TEST(AnimationCurve, FlatTangentsGiveTheSmoothS) {
  const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    float t, expected;
  };
  // With both tangents zero the Hermite form reduces to 3t² - 2t³. At 0.25 that is 0.1875 -
  // 0.03125 = 0.15625, and 0.75 mirrors it as 1 - 0.15625 = 0.84375.
  for (const Case& c :
       {Case{0, 0}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f}, Case{1, 1}}) {
    EXPECT_NEAR(s.Evaluate(c.t), c.expected, 1e-6f) << c.t;
  }
}

TEST(AnimationCurve, TangentsAreScaledByTheKeyInterval) {
  // A straight line of slope 2 over a two-second segment: the Hermite form reproduces it exactly.
  AnimationCurve line({Keyframe(1, 0, 2, 2), Keyframe(3, 4, 2, 2)});
  EXPECT_NEAR(line.Evaluate(2), 2, 1e-5f);
  // This is the sample that catches unscaled tangents. At time 2 the two tangent terms cancel, so
  // any common scale gives 2. Here s = 0.75 and the terms sum to -0.09375 times the tangent:
  // scaled by the two-second interval that is 3.375 - 0.375 = 3, unscaled it would be 3.1875.
  EXPECT_NEAR(line.Evaluate(2.5f), 3, 1e-5f);
  // The left key's out-tangent and the right key's in-tangent shape the segment, not the others.
  AnimationCurve bent({Keyframe(0, 0, 99, 0), Keyframe(1, 1, 4, -99)});
  const float s = 0.5f;
  // Only the right value and the in-tangent 4 contribute, since the left value and out-tangent are
  // zero: 0.5 * 1 - 0.125 * 4 = 0. If either 99 leaked in, the result would be far from that.
  const float expected = (-2 * s * s * s + 3 * s * s) * 1 + (s * s * s - s * s) * 4;
  EXPECT_NEAR(bent.Evaluate(s), expected, 1e-5f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  // The value equals the time on this curve, so each expected number is also the wrapped time.
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 2);
  EXPECT_NEAR(c.Evaluate(5), 2, 1e-6f);  // clamp
  EXPECT_NEAR(c.Evaluate(-1), 0, 1e-6f);
  c.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(2.5f), 0.5f, 1e-5f);
  c.postWrapMode = WrapMode::PingPong;
  // The two-second span is played backwards after its end: 2.5 is 0.5 past it, so 2 - 0.5 = 1.5.
  EXPECT_NEAR(c.Evaluate(2.5f), 1.5f, 1e-5f);
  c.preWrapMode = WrapMode::Loop;
  // The end mode is still PingPong here, which would give 0.5. Getting 1.5 shows that times before
  // the first key follow the start mode alone.
  EXPECT_NEAR(c.Evaluate(-0.5f), 1.5f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
  // The segment must be treated as a step before the cubic is computed, because infinite tangents
  // would turn the sum into infinity or NaN. The left value holds right up to the next key, which
  // then takes over at its own time.
  EXPECT_EQ(step.Evaluate(0.9f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, ReadsTheWireFormat) {
  const Json json = Json::parse(R"({"keys":[{"time":0,"value":1,"inTangent":0,"outTangent":0},
                                            {"time":1,"value":3,"inTangent":0,"outTangent":0}],
                                    "preWrapMode":0,"postWrapMode":1})");
  AnimationCurve curve;
  ReadContext context;
  FromJson(curve, json, context);
  EXPECT_FALSE(context.HasProblems());
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
  EXPECT_NEAR(curve.Evaluate(0.5f), 2, 1e-6f);
  // Writing must give back the document that was read, so wrap modes go out as numbers, not names.
  EXPECT_EQ(ToJson(curve), json);
}

TEST(AnimationCurve, KeysAreReadInTimeOrder) {
  // A hand-written or remote curve may list its keys in any order; it must evaluate as the sorted one.
  const Json reversed =
      Json::parse(R"({"keys":[{"time":2,"value":5},{"time":1,"value":3},{"time":0,"value":1}],
                                        "postWrapMode":"Loop"})");
  AnimationCurve curve;
  ReadContext context;
  FromJson(curve, reversed, context);
  EXPECT_TRUE(context.problems.empty());
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[0].time, 0);
  EXPECT_EQ(curve.keys[2].time, 2);
  const AnimationCurve sorted({Keyframe(0, 1), Keyframe(1, 3), Keyframe(2, 5)});
  for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f})
    EXPECT_FLOAT_EQ(curve.Evaluate(t), [&] {
      AnimationCurve looped = sorted;
      looped.postWrapMode = WrapMode::Loop;
      return looped.Evaluate(t);
    }()) << t;
  // A literal value guards against both curves above being wrong in the same way: halfway from 1
  // to 3 is 2.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
}

TEST(Gradient, BlendsAndHoldsKeys) {
  Gradient g;
  g.colorKeys = {GradientColorKey(Color(1, 0, 0), 0), GradientColorKey(Color(0, 0, 1), 1)};
  g.alphaKeys = {GradientAlphaKey(1, 0), GradientAlphaKey(0, 1)};
  // Colour and alpha come from separate key lists, each blended on its own: red falls to 1 - 0.25
  // = 0.75 while alpha falls likewise from 1 to 0.
  const Color mid = g.Evaluate(0.25f);
  EXPECT_NEAR(mid.r, 0.75f, 1e-6f);
  EXPECT_NEAR(mid.b, 0.25f, 1e-6f);
  EXPECT_NEAR(mid.a, 0.75f, 1e-6f);
  EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
  g.mode = GradientMode::Fixed;
  // Fixed mode takes the key at the end of the interval, not the one before it, so 0.25 already
  // shows the second key's blue and zero alpha.
  EXPECT_EQ(g.Evaluate(0.25f), Color(0, 0, 1, 0));
  EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

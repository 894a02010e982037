// Tests of AnimationCurve: Hermite segments, wrap modes, degenerate curves and the JSON forms.
#include "platform/animation/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>

namespace lf {
namespace {

AnimationCurve ReadCurve(const char* text, JsonErrors& errors) {
  std::optional<Json> json = json::Parse(text);
  EXPECT_TRUE(json.has_value()) << text;
  return AnimationCurve::Read(JsonReader(json ? *json : Json(), errors, "curve"));
}

AnimationCurve ReadCurve(const char* text) {
  JsonErrors errors;
  AnimationCurve curve = ReadCurve(text, errors);
  EXPECT_TRUE(errors.ok()) << errors.First();
  return curve;
}

TEST(AnimationCurveTest, HermiteSegmentsPassThroughKeysAndFollowTheirTangents) {
  // Flat tangents: the segment is smoothstep between the two values.
  AnimationCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(flat.Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.15625f);  // 3s² - 2s³ at s = 0.25

  // Tangents are slopes per time unit, so their effect grows with the segment's length: a bump
  // leaving 0 at slope 2 and coming back at slope -2 peaks at 0.5 over one unit, at 1 over two.
  AnimationCurve bump({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.5f);
  AnimationCurve longBump({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}});
  EXPECT_FLOAT_EQ(longBump.Evaluate(1.0f), 1.0f);

  // The key's own value is reached exactly in the middle of a multi-key curve, and the right
  // segment is used on each side of it.
  AnimationCurve three({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 10.0f);
  EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 5.0f);
  EXPECT_FLOAT_EQ(three.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, OutsideTheKeysTheEndValuesHoldAndSmallCurvesAreConstant) {
  AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), 6.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);

  EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(-1.0f), 7.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(50.0f), 7.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatTheKeyRange) {
  AnimationCurve loop({{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}}, CurveWrap::Loop);
  EXPECT_FLOAT_EQ(loop.Evaluate(2.5f), 0.5f);
  EXPECT_FLOAT_EQ(loop.Evaluate(-0.5f), 1.5f);
  AnimationCurve pingPong({{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 1.0f}}, CurveWrap::PingPong);
  EXPECT_FLOAT_EQ(pingPong.Evaluate(2.5f), 1.5f);
  EXPECT_FLOAT_EQ(pingPong.Evaluate(4.5f), 0.5f);
  EXPECT_FLOAT_EQ(pingPong.Evaluate(-0.5f), 0.5f);
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
  const float infinity = std::numeric_limits<float>::infinity();
  AnimationCurve step({{0.0f, 1.0f, 0.0f, infinity}, {1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, ReadsKeysPairsNumbersAndWrappedObjects) {
  AnimationCurve keys =
      ReadCurve(R"([{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 0, "inTangent": -2}])");
  EXPECT_FLOAT_EQ(keys.Evaluate(0.5f), 0.5f);

  // [time, value] pairs are joined by straight lines, also around the middle key.
  AnimationCurve pairs = ReadCurve("[[0, 0], [1, 2], [3, 0]]");
  EXPECT_FLOAT_EQ(pairs.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(pairs.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(pairs.Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(pairs.Evaluate(2.5f), 0.5f);

  EXPECT_FLOAT_EQ(ReadCurve("4.5").Evaluate(10.0f), 4.5f);
  AnimationCurve looped = ReadCurve(R"({"keys": [[0, 0], [1, 1]], "wrap": "loop"})");
  EXPECT_EQ(looped.wrap(), CurveWrap::Loop);
  EXPECT_FLOAT_EQ(looped.Evaluate(1.25f), 0.25f);
}

TEST(AnimationCurveTest, ReportsEachBadFormWithItsPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[[0, 0], [0, 1]]", "curve[1]: key times must increase"},
      {"[[1, 0], [0.5, 1]]", "curve[1]: key times must increase"},
      {"[[0, 0, 1]]", "curve[0]: expected [time, value]"},
      {"[[0, \"up\"]]", "curve[0][1]: expected a finite number"},
      {R"([{"time": 0}])", "curve[0].value: missing"},
      {R"([{"time": 0, "value": 1, "tangent": 0}])", "curve[0].tangent: unknown field"},
      {R"({"keys": [[0, 0]], "wrap": "bounce"})",
       "curve.wrap: unknown wrap \"bounce\"; expected clamp, loop or pingPong"},
      {R"({"wrap": "loop"})", "curve.keys: missing"},
      {"\"fast\"", "curve: expected a number, an array of keys or {\"keys\", \"wrap\"}"},
      {"[true]", "curve[0]: expected a key object or [time, value]"},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    ReadCurve(c.text, errors);
    EXPECT_EQ(errors.First(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace lf

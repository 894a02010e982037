// Curves of keys with tangents, evaluated as cubic Hermite segments: animator poses and element
// animations both use them.
#pragma once

#include <vector>

#include "platform/json/JsonReader.h"

namespace lf {

// `inTangent` is the slope arriving at the key, `outTangent` the slope leaving it, both in value
// units per time unit. An infinite tangent makes its segment hold the left key's value (a step).
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// What a curve does before its first key and after its last: hold the end value, repeat, or run
// back and forth.
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  // No keys: evaluates to 0 everywhere.
  AnimationCurve() = default;
  // Keys are sorted by time (a stable sort, so keys given in order keep it).
  explicit AnimationCurve(std::vector<CurveKey> keys, CurveWrap wrap = CurveWrap::Clamp);

  static AnimationCurve Constant(float value);
  // A straight line between two keys (each tangent is the line's slope).
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

  // The value at `time`: a key's own value at its time, cubic Hermite between two keys, the wrap
  // mode outside the keys' range, the key's value for a single key, 0 without keys.
  float Evaluate(float time) const;

  const std::vector<CurveKey>& keys() const { return keys_; }
  CurveWrap wrap() const { return wrap_; }
  bool empty() const { return keys_.empty(); }

  // Reads the reader's own value (format in docs/animators.md): a number (a constant curve), an
  // array of keys ({"time", "value", "inTangent", "outTangent"} objects, or [time, value] pairs
  // whose tangents follow straight lines to their neighbours), or {"keys": [...], "wrap":
  // "clamp" | "loop" | "pingPong"}. Key times must increase; every problem is a reader error.
  static AnimationCurve Read(const JsonReader& reader);

 private:
  float WrapTime(float time) const;

  std::vector<CurveKey> keys_;
  CurveWrap wrap_ = CurveWrap::Clamp;
};

}  // namespace lf

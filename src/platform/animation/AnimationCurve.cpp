/*
 * Builds curves from JSON or from keys given in code and evaluates them piece by piece. Read
 * accepts three forms and leaves arrays to ReadKeys, which validates the keys and derives missing
 * tangents. The constructor sorts the keys, and Evaluate depends on that order for its binary
 * search after folding the time into the keys' range. Problems in the JSON go to the reader's
 * error list, and the curve falls back to no keys or to clamping.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/animation/ReaderSupport.h"

namespace lf {
namespace {

using animation_reader::RejectUnknownFields;

// Keys (0, 1) and (2, 5) give 2; a span that is not positive gives 0 instead of a division by
// zero.
float Slope(const CurveKey& a, const CurveKey& b) {
  float span = b.time - a.time;
  return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

// Positive remainder, so times before the first key wrap the same way as times after the last.
float PositiveMod(float value, float period) {
  // fmod keeps the sign of its first argument: -0.5 with period 2 stays -0.5, and adding the
  // period makes it 1.5.
  float result = std::fmod(value, period);
  return result < 0.0f ? result + period : result;
}

std::optional<CurveWrap> WrapNamed(const std::string& name) {
  if (name == "clamp") return CurveWrap::Clamp;
  if (name == "loop") return CurveWrap::Loop;
  if (name == "pingPong") return CurveWrap::PingPong;
  return std::nullopt;
}

// Reads the keys of an array; [time, value] pairs get straight-line tangents once all keys are known.
std::vector<CurveKey> ReadKeys(const JsonReader& reader) {
  std::vector<CurveKey> keys;
  // Runs parallel to keys: each key pushed needs its flag pushed too.
  std::vector<bool> linear;
  // The error list is shared with the rest of the document, so only growth from here on counts
  // against these keys.
  std::size_t before = reader.errors().all().size();
  for (std::size_t index = 0; index < reader.value().size(); ++index) {
    const Json& element = reader.value()[index];
    JsonReader key(element, reader.errors(), reader.path() + "[" + std::to_string(index) + "]");
    if (element.is_array()) {
      if (element.size() != 2) {
        key.Error("expected [time, value]");
        continue;
      }
      float time = JsonReader(element[0], reader.errors(), key.path() + "[0]").AsFloat();
      float value = JsonReader(element[1], reader.errors(), key.path() + "[1]").AsFloat();
      keys.push_back({time, value, 0.0f, 0.0f});
      linear.push_back(true);
    } else if (element.is_object()) {
      RejectUnknownFields(key, {"time", "value", "inTangent", "outTangent"});
      keys.push_back({key.Float("time", 0.0f, Presence::Required), key.Float("value", 0.0f, Presence::Required),
                      key.Float("inTangent"), key.Float("outTangent")});
      linear.push_back(false);
    } else {
      key.Error("expected a key object or [time, value]");
    }
  }
  // One bad key discards them all. It also ensures that no element was skipped, so index i below
  // means the same in keys and in the JSON array.
  if (reader.errors().all().size() != before) return {};
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].time <= keys[i - 1].time) {
      JsonReader(reader.value()[i], reader.errors(), reader.path() + "[" + std::to_string(i) + "]")
          .Error("key times must increase");
      return {};
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!linear[i]) continue;
    // An end key borrows the slope of its only segment. Pairs [0, 0], [1, 2], [3, 2] give in/out
    // tangents of 2/2, 2/0 and 0/0; a lone key gets 0/0.
    float in = i > 0 ? Slope(keys[i - 1], keys[i]) : (i + 1 < keys.size() ? Slope(keys[i], keys[i + 1]) : 0.0f);
    float out = i + 1 < keys.size() ? Slope(keys[i], keys[i + 1]) : in;
    keys[i].inTangent = in;
    keys[i].outTangent = out;
  }
  return keys;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, CurveWrap wrap) : keys_(std::move(keys)), wrap_(wrap) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0f, value, 0.0f, 0.0f}}); }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  // Two keys at the same time have no slope, so 0 is used.
  float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
  return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return AnimationCurve({{time0, value0, 0.0f, 0.0f}, {time1, value1, 0.0f, 0.0f}});
}

// Needs at least one key, which Evaluate checks first. Keys spanning no time leave nothing to
// repeat, so the time is returned as it came.
float AnimationCurve::WrapTime(float time) const {
  float first = keys_.front().time;
  float span = keys_.back().time - first;
  if (span <= 0.0f || wrap_ == CurveWrap::Clamp) return time;
  // With keys from 0 to 2, time 5 becomes 1, and time 2 becomes 0, the first key.
  if (wrap_ == CurveWrap::Loop) return first + PositiveMod(time - first, span);
  // A full cycle is there and back. With keys from 0 to 2, time 3 has phase 3 and folds back to 4
  // - 3 = 1.
  float phase = PositiveMod(time - first, 2.0f * span);
  return first + (phase > span ? 2.0f * span - phase : phase);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  time = WrapTime(time);
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time. The two end checks above guarantee that it exists and has
  // a key before it.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // An infinite tangent would turn the sum below into infinity or NaN, so either one makes the
  // segment a step.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // s runs from 0 at the left key up to 1 at the right. Tangents are slopes per time unit, so they
  // are scaled by span below. Between flat keys (0, 0) and (2, 10), time 1 gives s = 0.5 and h01 =
  // 0.5, hence 5.
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Read(const JsonReader& reader) {
  const Json& value = reader.value();
  if (value.is_number()) return Constant(reader.AsFloat());
  // A bare array has no place for a wrap mode, so it clamps.
  if (value.is_array()) return AnimationCurve(ReadKeys(reader));
  if (value.is_object()) {
    RejectUnknownFields(reader, {"keys", "wrap"});
    CurveWrap wrap = CurveWrap::Clamp;
    if (reader.Has("wrap")) {
      std::string name = reader.String("wrap");
      if (std::optional<CurveWrap> named = WrapNamed(name)) {
        wrap = *named;
      } else if (value["wrap"].is_string()) {
        reader.FieldError("wrap", "unknown wrap \"" + name + "\"; expected clamp, loop or pingPong");
      }
    }
    std::vector<CurveKey> keys;
    if (!reader.Has("keys")) {
      reader.FieldError("keys", "missing");
    } else if (!value["keys"].is_array()) {
      reader.FieldError("keys", "expected an array");
    } else {
      // The extended path lets an error name its element, as in ".keys[2]".
      keys = ReadKeys(JsonReader(value["keys"], reader.errors(), reader.path() + ".keys"));
    }
    return AnimationCurve(std::move(keys), wrap);
  }
  reader.Error("expected a number, an array of keys or {\"keys\", \"wrap\"}");
  return {};
}

}  // namespace lf

/*
 * Implements ranges of floats, ints and vectors: picking a random value, measuring, interpolating
 * between the ends and reading them from JSON. Interpolation clamps its parameter to 0..1 first,
 * so results stay between the two ends. Both ends are required when a range is read.
 */
#include "core/math/Range.h"

#include <algorithm>
#include <cmath>

#include "platform/random/Random.h"

namespace lf {
namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

float Range::Float::random(Random& random) const { return random.Range(min, max); }

float Range::Float::length() const { return std::fabs(max - min); }

float Range::Float::Lerp(float t) const { return min + (max - min) * Clamp01(t); }

// std::clamp needs its lower bound first, so the ends are sorted: a range of 5 to 2 clamps as 2 to
// 5.
float Range::Float::Clamp(float value) const { return std::clamp(value, std::min(min, max), std::max(min, max)); }

// The inverse of Lerp for min below max: in 2..6 the value 3 gives 1 / 4 = 0.25. When min equals
// max, one of the early returns takes any ordinary value, so the division by zero isn't reached.
float Range::Float::Rate(float value) const {
  if (value <= min) return 0.0f;
  if (value >= max) return 1.0f;
  return Clamp01(std::fabs(value - min) / std::fabs(max - min));
}

Range::Float Range::Float::Read(const JsonReader& reader) {
  return {reader.Float("min", 0.0f, Presence::Required), reader.Float("max", 0.0f, Presence::Required)};
}

int Range::Int::random(Random& random) const { return random.Range(min, max + 1); }

int Range::Int::length() const { return std::abs(max - min); }

int Range::Int::Lerp(float t) const {
  float value = static_cast<float>(min) + static_cast<float>(max - min) * Clamp01(t);
  // For example, 0..5 at 0.5 is 2.5 and gives 2, while 0..3 at 0.5 is 1.5 and also gives 2.
  return static_cast<int>(std::nearbyint(value));  // the default rounding mode sends halves to even
}

Range::Int Range::Int::Read(const JsonReader& reader) {
  return {reader.Int("min", 0, Presence::Required), reader.Int("max", 0, Presence::Required)};
}

glm::vec3 Range::Vector3::Lerp(float t) const { return min + (max - min) * Clamp01(t); }

Range::Vector3 Range::Vector3::Read(const JsonReader& reader) {
  return {reader.Vector3("min", glm::vec3(0.0f), Presence::Required),
          reader.Vector3("max", glm::vec3(0.0f), Presence::Required)};
}

}  // namespace lf

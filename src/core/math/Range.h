// Configurable intervals with random draws and interpolation. Which bounds are inclusive matters:
// Float::random includes both ends, Int::random includes both ends too (a draw over min..max+1).
#pragma once

#include <glm/vec3.hpp>

#include "platform/json/JsonReader.h"

namespace lf {

class Random;

struct Range {
  struct Float {
    float min = 0.0f;
    float max = 0.0f;

    float random(Random& random) const;
    float length() const;
    float Lerp(float t) const;
    float Clamp(float value) const;
    // 0 at or below min, 1 at or above max, else the position of value between them.
    float Rate(float value) const;
    bool Contains(float value) const { return min <= value && value <= max; }

    // {"min": a, "max": b}
    static Float Read(const JsonReader& reader);
  };

  struct Int {
    int min = 0;
    int max = 0;

    int random(Random& random) const;
    int length() const;
    // Rounded to the nearest integer, halves to the even neighbour.
    int Lerp(float t) const;

    static Int Read(const JsonReader& reader);
  };

  struct Vector3 {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Lerp(float t) const;

    static Vector3 Read(const JsonReader& reader);
  };
};

}  // namespace lf

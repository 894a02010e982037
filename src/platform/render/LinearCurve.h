// A value that changes over 0..1 by straight lines between keys (size and colour over a life).
#pragma once

#include <vector>

namespace lf {

template <typename T>
struct LinearCurve {
  struct Key {
    float time = 0.0f;  // 0..1, keys in increasing order
    T value{};
  };
  std::vector<Key> keys;

  // The value at t; before the first key the first value, after the last the last value, and
  // whenEmpty without keys.
  T Evaluate(float t, const T& whenEmpty) const {
    if (keys.empty()) return whenEmpty;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      const Key& next = keys[i];
      if (t <= next.time) {
        const Key& previous = keys[i - 1];
        const float span = next.time - previous.time;
        const float f = span > 0.0f ? (t - previous.time) / span : 1.0f;
        return previous.value + (next.value - previous.value) * f;
      }
    }
    return keys.back().value;
  }
};

}  // namespace lf

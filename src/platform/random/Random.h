// The one uniform random generator of the game (xoshiro128**, seedable, identical on every machine).
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x4c616e7465726eULL) { Seed(seed); }

  void Seed(std::uint64_t seed);

  // Integer in [min, max): the upper end is excluded; min when max <= min.
  int Range(int min, int max);
  // Float in [min, max]: both ends included.
  float Range(float min, float max);
  // Float in [0, 1], both ends included.
  float Value();
  // Uniform point inside the unit circle / ball (radius <= 1).
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();

  std::uint32_t NextUInt();

 private:
  std::uint32_t state_[4];
};

}  // namespace lf

// Quadratic Bézier curve; `length` is the length of the control polygon (an upper bound of the
// curve's length), used as the travel distance of a thrown grenade.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace lf {

class QuadBez {
 public:
  QuadBez() { Init(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)); }
  QuadBez(const glm::vec3& point0, const glm::vec3& point1, const glm::vec3& point2) { Init(point0, point1, point2); }

  void Init(const glm::vec3& point0, const glm::vec3& point1, const glm::vec3& point2) {
    this->point0 = point0;
    this->point1 = point1;
    this->point2 = point2;
    length_ = glm::distance(point0, point1) + glm::distance(point1, point2);
  }

  // Not clamped: t outside 0..1 extrapolates the curve.
  glm::vec3 Interp(float t) const {
    float u = 1.0f - t;
    return u * u * point0 + 2.0f * u * t * point1 + t * t * point2;
  }

  float length() const { return length_; }

  glm::vec3 point0{0.0f};
  glm::vec3 point1{0.0f};
  glm::vec3 point2{0.0f};

 private:
  float length_ = 0.0f;
};

}  // namespace lf

// An animal that pecks about: it waits a drawn time, then walks to a point within `range` of where it
// was placed, and waits again.
#pragma once

#include <glm/vec3.hpp>

#include "core/math/Range.h"
#include "npcs/animals/AnimalController.h"

namespace lf {

class AnimalWanderBehaviour : public AnimalBehaviour {
 public:
  Range::Float pause{1.5f, 5.0f};
  float range = 2.5f;

  void Init(AnimalController& controller) override;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;

 private:
  glm::vec3 home_{0.0f};
  float timer_ = -1.0f;  // below 0: not started
};

}  // namespace lf

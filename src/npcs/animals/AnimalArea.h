// Where animals are placed: the area's own position, or (CustomAnimalArea) a random point of a circle
// or a square around it, optionally snapped onto the walkable surface.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"

namespace lf {

class AnimalArea : public AObject {
 public:
  virtual glm::vec3 GetPoint() { return position(); }
};

class CustomAnimalArea : public AnimalArea {
 public:
  static constexpr int NAV_LAYER = 9;
  enum class Type : int { Circle = 0, Rect = 1 };

  Type type = Type::Circle;
  float range = 3.0f;  // the circle's radius, or half the square's side
  bool useNavMesh = true;

  glm::vec3 GetPoint() override;

  // "circle", "rect".
  static std::optional<Type> ParseType(std::string_view text);
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

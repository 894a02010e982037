// The flight of an item springing out of a chest: along a quadratic curve from the chest to the
// item's spot, raised by a random height, tumbling `rotateAngle` degrees at the start and settling
// into its resting rotation. The item cannot be picked up in flight; it counts as lying at its spot
// for saving (Item::restingPosition) from the start.
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/math/QuadBez.h"
#include "core/math/Range.h"
#include "platform/scene/Weak.h"
#include "presentation/effects/Effect.h"

namespace lf {

class Item;

class SpawnItemEffect : public Effect {
 public:
  Range::Float height{0.5f, 1.0f};
  float rotateAngle = 720.0f;
  float time = 1.0f;

  // Starts the flight of item from the effect's position to the item's position now; callback runs
  // once when it lands (before the effect returns to the pool).
  void Init(Item& item, std::function<void()> callback);
  bool flying() const { return timer_ > 0.0f; }

  // Callback first, then back to the pool.
  void Remove() override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Update(float deltaTime) override;
  void OnEnable() override { timer_ = 0.0f; }

 private:
  void Land();

  Weak<Item> item_;
  std::function<void()> callback_;
  QuadBez quadBez_;
  glm::quat defaultRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 rotateVector_{0.0f};
  float timer_ = 0.0f;
};

}  // namespace lf

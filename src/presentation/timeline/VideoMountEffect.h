// A projectile for promotional shots: flies straight along its forward axis for `range` metres at
// `speed`, and stops at the first collider a sphere of `radius` meets (showing `collisionEffect`
// there) or silently at the end of its range. It takes no part in combat.
#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "presentation/effects/Effect.h"

namespace lf {

class ComponentRegistry;

class VideoMountEffect : public Effect {
 public:
  float speed = 10.0f;
  float radius = 0.3f;
  float range = 10.0f;
  std::string collisionEffect;  // an Effect template; "" for none
  LayerMask mask = ALL_LAYERS;

  float timer() const { return timer_; }

  // "speed", "radius", "range", "collisionEffect".
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  float timer_ = 0.0f;
};

// "VideoMountEffect", "TimelineDirector".
void RegisterTimelineComponents(ComponentRegistry& registry);

}  // namespace lf

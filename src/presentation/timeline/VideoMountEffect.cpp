/*
 * Moves a projectile and removes it on contact or when its flight time runs out. OnEnable turns
 * the range into a time, and Update counts that down before moving and testing for a hit. Without
 * a physics service it flies on to the end of its time.
 */
#include "presentation/timeline/VideoMountEffect.h"

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "presentation/timeline/TimelineDirector.h"

namespace lf {

void VideoMountEffect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  speed = f.Float("speed", speed);
  radius = f.Float("radius", radius);
  range = f.Float("range", range);
  collisionEffect = f.String("collisionEffect", collisionEffect);
}

// Range 10 at speed 10 gives 1 second. A speed of 0 or less gives 0, avoiding the division, and
// the first Update removes the projectile.
void VideoMountEffect::OnEnable() { timer_ = speed > 0.0f ? range / speed : 0.0f; }

void VideoMountEffect::Update(float deltaTime) {
  timer_ -= deltaTime;
  if (timer_ <= 0.0f) {
    Remove();
    return;
  }
  Node& self = node();
  self.SetPosition(self.position() + self.forward() * speed * deltaTime);
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics || !physics->CheckSphere(self.position(), radius, mask)) return;
  if (!collisionEffect.empty()) Effect::Instantiate(runtime(), collisionEffect, self.position(), self.rotation());
  Remove();
}

void RegisterTimelineComponents(ComponentRegistry& registry) {
  registry.Register<VideoMountEffect>("VideoMountEffect");
  registry.Register<TimelineDirector>("TimelineDirector");
}

}  // namespace lf

/*
 * Holds what the timed traps share: the timer's starting phase and the room watch set up in Start,
 * the box strike in Hit, and the common settings. The timer is not advanced here; the derived
 * traps do that in their Update. A derived class that overrides Start has to call this one too.
 */
#include "level/mechanisms/QuestRoomTrap.h"

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/combat/Strike.h"
#include "units/projectiles/Mount.h"

namespace lf {

void QuestRoomTrap::Start() {
  // Only the first firing is shifted: with delay 1 and cooldown 3 it comes after 2 seconds, and
  // later waits start from 0.
  timer_ = delay;
  watch_.Watch(OwningLocation(*this));
}

int QuestRoomTrap::Hit() {
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics) return 0;
  const std::vector<Hittable*> struck = Strike::InBox(*physics, attackSurface, attackSurface.halfExtents(), targetsMask);
  const Damage blow(damage, position(), 1.0f);
  for (Hittable* target : struck) target->Hit(blow);
  return static_cast<int>(struck.size());
}

void QuestRoomTrap::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  AttackSurface::Read(config, "attackSurface", attackSurface);
  targetsMask = ReadLayerMask(f, "targetsMask", targetsMask);
  damage = f.Float("damage", damage);
  if (damage < 0.0f) f.FieldError("damage", "must not be negative");
  delay = f.Float("delay", delay);
  cooldown = f.Float("cooldown", cooldown);
  if (cooldown < 0.0f) f.FieldError("cooldown", "must not be negative");
}

}  // namespace lf

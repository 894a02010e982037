/*
 * Deals an area blow centred on the worn weapon when the skill's animation reaches its moment,
 * then shows the hit effect there.
 */
#include "hero/skills/KnockdownHeroSkill.h"

#include "hero/controller/EquipmentViews.h"
#include "hero/controller/HeroController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/json/JsonReader.h"
#include "presentation/effects/Effect.h"
#include "units/combat/Strike.h"

namespace lf {

bool KnockdownHeroSkill::available() const { return hero && hero->weapon(); }

void KnockdownHeroSkill::Apply() {
  // Tested again although the button already did, since the weapon may have come off during the
  // animation and the lines below dereference both hero and weapon.
  if (!available()) return;
  HeroController& owner = *hero.Get();
  const glm::vec3 center = owner.weapon()->attackSurface.center();
  if (const PhysicsScene* physics = owner.runtime().Service<PhysicsScene>()) {
    const float value = owner.stats().damage() * damageMultiplier;
    // The damage carries the hero's position, while the search for targets is centred on the
    // weapon.
    const glm::vec3 point = owner.position();
    const std::vector<Hittable*> targets =
        Strike::Hittables(physics->OverlapSphere(center, range, owner.targetsMask, true));
    for (Hittable* target : targets) target->Hit(Damage(value, point, force));
  }
  // Does not depend on the blow landing: the effect appears even when no target was found.
  if (!hitEffect.empty()) Effect::Instantiate(owner.runtime(), hitEffect, center, owner.rotation());
}

void KnockdownHeroSkill::Configure(const JsonReader& fields) {
  HeroSkill::Configure(fields);
  range = fields.Float("range", range);
  damageMultiplier = fields.Float("damageMultiplier", damageMultiplier);
  force = fields.Float("force", force);
  hitEffect = fields.String("hitEffect", hitEffect);
  // The negated comparisons report NaN as well as negative values.
  if (!(range >= 0.0f)) fields.FieldError("range", "must be at least 0");
  if (!(damageMultiplier >= 0.0f)) fields.FieldError("damageMultiplier", "must be at least 0");
  if (!(force >= 0.0f)) fields.FieldError("force", "must be at least 0");
}

}  // namespace lf

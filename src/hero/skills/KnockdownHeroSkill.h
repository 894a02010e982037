// The circular blow around the worn weapon: everything within `range` of the weapon's reach is
// struck for the hero's damage × damageMultiplier and knocked back by `force`. Needs a weapon.
#pragma once

#include "hero/skills/HeroSkill.h"

namespace lf {

class KnockdownHeroSkill : public HeroSkill {
 public:
  float range = 2.5f;
  float damageMultiplier = 1.0f;
  float force = 1.0f;
  std::string hitEffect;  // effect template at the centre of the blow; "" for none

  // A weapon is worn.
  bool available() const override;
  // Only while available: each Hittable in the hero's targetsMask within `range` of the weapon's
  // attack-surface centre receives Damage(hero damage × damageMultiplier, hero position, force):
  // no critical roll, no status effect, no wear. Then hitEffect at that centre.
  void Apply() override;

  void Configure(const JsonReader& fields) override;
};

}  // namespace lf

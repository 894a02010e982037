// The hero's skills: the list, the active one (the first skill once a weapon has been put on or
// taken off), its cooldown counted down in physics steps, and the skill animation's moments (the
// lunge while it plays, Apply at "OnSkillApply").
#pragma once

#include <memory>
#include <vector>

#include "hero/skills/HeroSkill.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class HeroController;

class HeroSkillsController : public Component {
 public:
  // The active skill or its cooldown changed (the skill button shows its progress).
  Event<HeroSkillsController&, HeroSkill*> onSkillUpdated;
  std::vector<std::unique_ptr<HeroSkill>> skills;  // must not be empty

  HeroSkill* activeSkill() const { return activeSkill_; }
  HeroController* hero() const { return hero_.Get(); }

  // Called by HeroController::Init for a living hero, before the worn items are put on: subscribes
  // to the view's skill state and skill-apply event and to the hero's onWeaponUpdated, then Init on
  // every skill in list order. Until the first weapon change there is no active skill.
  void Init(HeroController& hero);
  // The skill button: nothing unless the active skill is available and ready and the hero alive
  // and not immobilised; then the view plays the skill's animation, its cooldown starts and
  // onSkillUpdated is raised. True when the skill was used.
  bool UseActiveSkill();

  // "skills": [{"skill": "Knockdown", "skillType", "cooldown", ...the kind's fields}].
  void Configure(const ComponentConfig& config) override;

 protected:
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  void OnSkillState(bool value);

  Weak<HeroController> hero_;
  HeroSkill* activeSkill_ = nullptr;
  Subscription skillState_;
  Subscription skillApply_;
  Subscription weaponUpdated_;
};

}  // namespace lf

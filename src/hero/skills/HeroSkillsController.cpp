/*
 * Carries the active skill from the button press to its effect. A weapon update selects the first
 * skill, UseActiveSkill starts its animation and cooldown, the view's apply event later triggers
 * the effect, and physics steps run the cooldown down. Configure has to fill the list before Init,
 * because Init gives the hero only to the skills already in it.
 */
#include "hero/skills/HeroSkillsController.h"

#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "hero/skills/KnockdownHeroSkill.h"
#include "platform/scene/ComponentConfig.h"
#include "units/movement/Movement.h"

namespace lf {

void HeroSkillsController::Init(HeroController& hero) {
  hero_ = &hero;
  activeSkill_ = nullptr;
  skillState_ = {};
  skillApply_ = {};
  if (HeroView* view = hero.view()) {
    skillState_ = view->onSkillState.Subscribe([this](HeroView&, bool value) { OnSkillState(value); });
    skillApply_ = view->onSkillApply.Subscribe([this](HeroView&) {
      if (activeSkill_) activeSkill_->Apply();
    });
  }
  weaponUpdated_ = hero.onWeaponUpdated.Subscribe([this](HeroController&) {
    activeSkill_ = skills.empty() ? nullptr : skills.front().get();
    onSkillUpdated.Raise(*this, activeSkill_);
  });
  for (const std::unique_ptr<HeroSkill>& skill : skills) skill->Init(*this);
}

bool HeroSkillsController::UseActiveSkill() {
  HeroController* hero = hero_.Get();
  if (!hero || !activeSkill_ || !activeSkill_->available() || !activeSkill_->ready()) return false;
  if (!hero->alive() || hero->immobilize()) return false;
  hero->UseSkill(activeSkill_->type);
  activeSkill_->Use();
  onSkillUpdated.Raise(*this, activeSkill_);
  return true;
}

// Runs the lunge: the start of the state sets a movement target, its end stops the movement, even
// for a hero who has died meanwhile.
void HeroSkillsController::OnSkillState(bool value) {
  HeroController* hero = hero_.Get();
  if (!hero) return;
  Movement* movement = hero->movement();
  if (!value) {
    if (movement) movement->Stop();
    return;
  }
  if (!hero->alive()) return;
  if (HeroView* view = hero->view()) view->SetRunning(false);
  // The stored direction as it stands: after a Look it is the whole vector to the looked-at point.
  if (movement) movement->MoveTo(hero->position() + movement->direction() * hero->attackDashRange);
}

void HeroSkillsController::FixedUpdate(float fixedDeltaTime) {
  if (!activeSkill_ || !(activeSkill_->timer() > 0.0f)) return;
  // The timer may end slightly below zero, which ready() and progress() both accept. The step that
  // crosses zero still raises the event, so listeners see the full progress.
  activeSkill_->SetTimer(activeSkill_->timer() - fixedDeltaTime);
  onSkillUpdated.Raise(*this, activeSkill_);
}

void HeroSkillsController::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  skills.clear();
  fields.Array("skills", [&](const JsonReader& entry, std::size_t) {
    const std::string kind = entry.String("skill", "", Presence::Required);
    std::unique_ptr<HeroSkill> skill;
    if (kind == "Knockdown") {
      skill = std::make_unique<KnockdownHeroSkill>();
    } else {
      entry.FieldError("skill", "unknown skill \"" + kind + "\" (Knockdown)");
      // An unknown kind is reported and left out; the entries after it are still read.
      return;
    }
    skill->Configure(entry);
    skills.push_back(std::move(skill));
  });
  if (skills.empty()) fields.FieldError("skills", "must name at least one skill");
}

}  // namespace lf

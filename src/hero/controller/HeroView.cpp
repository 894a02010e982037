#include "hero/controller/HeroView.h"

#include "platform/animation/Animator.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"

namespace lf {

void HeroView::SetAnimatorTrigger(const char* name) {
  if (Animator* animator = animatorState(); animator && animator->HasParameter(name)) animator->SetTrigger(name);
}

void HeroView::PickUp(std::function<void()> onEvent) {
  const bool wasPicking = isPickingUp();
  pickUpCallback_ = std::move(onEvent);
  pickUpElapsed_ = 0.0f;
  pickUpFired_ = false;
  pickUpTimer_ = pickUpTime > 0.0f ? pickUpTime : 1e-6f;
  SetAnimatorTrigger("PickUp");
  if (!wasPicking) onPickUpState.Raise(*this, true);
}

void HeroView::UseSkill(int type) {
  if (Animator* animator = animatorState(); animator && animator->HasParameter("SkillType")) {
    animator->SetInteger("SkillType", type);
  }
  SetAnimatorTrigger("Skill");
  skillTimer_ = skillTime;
}

void HeroView::SetRunning(bool value) {
  running_ = value;
  if (Animator* animator = animatorState(); animator && animator->HasParameter("Run")) animator->SetBool("Run", value);
}

void HeroView::ShowDead() {
  SetRunning(false);
  SetAnimatorTrigger("Die");
}

void HeroView::LevelUp(const std::string& text) {
  ShowMessage(text, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), 1.25f);
  if (!levelUpEffect.empty()) Effect::Instantiate(runtime(), levelUpEffect, position(), rotation(), &node());
}

void HeroView::Teleport() {
  SetVisible(false);
  if (!teleportEffect.empty()) Effect::Instantiate(runtime(), teleportEffect, position(), rotation());
}

void HeroView::SetWeapon(float animationType, float attackSpeed) {
  Animator* animator = animatorState();
  if (!animator) return;
  if (animator->HasParameter("WeaponType")) animator->SetFloat("WeaponType", animationType);
  if (animator->HasParameter("AttackSpeed")) animator->SetFloat("AttackSpeed", attackSpeed);
}

void HeroView::FixedUpdate(float fixedDeltaTime) {
  UnitView::FixedUpdate(fixedDeltaTime);
  if (skillTimer_ > 0.0f) skillTimer_ -= fixedDeltaTime;
  if (pickUpTimer_ <= 0.0f) return;
  pickUpElapsed_ += fixedDeltaTime;
  pickUpTimer_ -= fixedDeltaTime;
  if (!pickUpFired_ && (pickUpElapsed_ >= pickUpEventTime || pickUpTimer_ <= 0.0f)) {
    pickUpFired_ = true;
    std::function<void()> callback = std::move(pickUpCallback_);
    pickUpCallback_ = nullptr;
    if (callback) callback();
  }
  if (pickUpTimer_ <= 0.0f) {
    pickUpTimer_ = 0.0f;
    onPickUpState.Raise(*this, false);
  }
}

void HeroView::Configure(const ComponentConfig& config) {
  UnitView::Configure(config);
  const JsonReader& fields = config.fields();
  pickUpTime = fields.Float("pickUpTime", pickUpTime);
  pickUpEventTime = fields.Float("pickUpEventTime", pickUpEventTime);
  skillTime = fields.Float("skillTime", skillTime);
  levelUpEffect = fields.String("levelUpEffect");
  teleportEffect = fields.String("teleportEffect");
  if (pickUpTime < 0.0f) fields.FieldError("pickUpTime", "must be at least 0");
  if (pickUpEventTime < 0.0f || pickUpEventTime > pickUpTime) fields.FieldError("pickUpEventTime", "must lie in 0..pickUpTime");
}

}  // namespace lf

/*
 * Turns the hero's actions into animator parameters, sounds, effects and events, and fills in
 * moments that the animator does not report. Init binds the skill hook and decides once whether
 * footsteps come from animation events or from walked distance. PickUp and UseSkill only start
 * things; FixedUpdate advances their timers and raises the later moments. Both skill paths, hooked
 * states and the timer, end in OnSkillState, so listeners see one kind of signal. Init has to run
 * before the hook or the distance steps can work.
 */
#include "hero/controller/HeroView.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "hero/skin/HeroSkinConfig.h"
#include "platform/animation/Animator.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/Effect.h"
#include "presentation/sound/SoundEffect.h"

namespace lf {

namespace {
constexpr float STUN_EFFECT_HEIGHT = 2.0f;
constexpr const char* STEP_EVENT = "OnStep";
}

// The weak handle is resolved on each call, so a state change without a live view does nothing.
void SkillStateBehaviour::OnStateEnter() {
  if (HeroView* view = heroView.Get()) view->OnSkillState(true);
}

void SkillStateBehaviour::OnStateExit() {
  if (HeroView* view = heroView.Get()) view->OnSkillState(false);
}

void HeroView::Init() {
  UnitView::Init();
  skillHook_->heroView = this;
  if (Animator* animator = animatorState()) skillHook_->Attach(*animator);
  // Without an animator the search also answers false, so such a hero steps by distance too.
  stepsByDistance_ = !AnimatorHasStepEvents();
  walked_ = 0.0f;
  // With no last position the first StepByDistance measures from the current place and gets length
  // 0, so the spawn point does not count as a walk.
  lastPosition_.reset();
}

bool HeroView::AnimatorHasStepEvents() const {
  const Animator* animator = animatorState();
  if (!animator) return false;
  for (const AnimatorState& state : animator->controller().states) {
    for (const AnimationEvent& event : state.events) {
      if (event.function == STEP_EVENT) return true;
    }
  }
  return false;
}

void HeroView::OnStep() { PlaySound(stepEffect.Get()); }

void HeroView::SetSoundEffects(const SkinAudioConfig& config) {
  // Two conditions guard each sound: the effect must exist and the skin must bring clips, so a
  // skin with only wound clips leaves the other two sounds as they were.
  const auto take = [](const Weak<SoundEffect>& effect, const std::vector<std::string>& clips) {
    if (SoundEffect* sound = effect.Get(); sound && !clips.empty()) sound->SetAudioClips(clips);
  };
  take(woundEffect, config.woundClips);
  take(dieEffect, config.deathClips);
  take(skillEffect, config.chargeClips);
}

void HeroView::SetStepClips(std::span<const std::string> clips) {
  if (SoundEffect* effect = stepEffect.Get()) effect->SetAudioClips(clips);
}

// Plays at most one footstep per fixed step. The position is stored before any return, so standing
// still or jumping never leaves an old position that would count as a long walk later.
void HeroView::StepByDistance() {
  // Horizontal distance only: a hero carried up a slope or a teleport is not walking.
  const glm::vec3 now = position();
  const glm::vec3 last = lastPosition_.value_or(now);
  lastPosition_ = now;
  if (!running_) {
    // Stopping drops the partial stride, so the next run needs a full stepDistance before its
    // first sound.
    walked_ = 0.0f;
    return;
  }
  const glm::vec2 moved(now.x - last.x, now.z - last.z);
  const float length = glm::length(moved);
  // With the default stepDistance of 1.2, a move of more than 4.8 units in one step counts as a
  // jump; walked_ keeps its value.
  if (length > stepDistance * 4.0f) return;  // a jump (teleport, respawn): no steps
  walked_ += length;
  if (stepDistance <= 0.0f || walked_ < stepDistance) return;
  // Subtracting instead of zeroing carries the rest over: 1.1 walked plus 0.3 gives 1.4, one step
  // sounds and 0.2 remains, so the rhythm holds at any frame length.
  walked_ -= stepDistance;
  OnStep();
}

// A parameter the controller lacks is skipped, so Dodge, Block and the others can be called with
// any controller.
void HeroView::SetAnimatorTrigger(const char* name) {
  if (Animator* animator = animatorState(); animator && animator->HasParameter(name)) animator->SetTrigger(name);
}

bool HeroView::AnimatorHasSkillState() const {
  const Animator* animator = animatorState();
  if (!animator) return false;
  for (const AnimatorState& state : animator->controller().states) {
    if (state.HasTag(SkillStateBehaviour::TAG)) return true;
  }
  return false;
}

// The old state is read before the timer is set, because isPickingUp looks at that timer.
// Replacing a running pick-up therefore raises no second "true", and listeners see one true and
// one false for the pair.
void HeroView::PickUp(std::function<void()> onEvent) {
  const bool wasPicking = isPickingUp();
  pickUpCallback_ = std::move(onEvent);
  pickUpElapsed_ = 0.0f;
  pickUpFired_ = false;
  // A time of 0 becomes a tiny positive one, since a timer at 0 means idle; the callback and the
  // end then come in the next FixedUpdate.
  pickUpTimer_ = pickUpTime > 0.0f ? pickUpTime : 1e-6f;
  SetAnimatorTrigger("PickUp");
  if (!wasPicking) onPickUpState.Raise(*this, true);
}

// SkillType is set before the trigger so that the value is in place when the animator reacts to
// it.
void HeroView::UseSkill(int type) {
  if (Animator* animator = animatorState(); animator && animator->HasParameter("SkillType")) {
    animator->SetFloat("SkillType", static_cast<float>(type));
  }
  SetAnimatorTrigger("UseSkill");
  PlaySound(skillEffect.Get());
  if (AnimatorHasSkillState()) return;
  // No skill state to report the moments: they are timed here.
  skillTimer_ = skillTime > 0.0f ? skillTime : 1e-6f;
  skillElapsed_ = 0.0f;
  skillApplied_ = false;
  // A timed skill started during another restarts the timer without announcing the state again.
  if (!usingSkill_) OnSkillState(true);
}

// The flag changes before the event, so a listener asking isUsingSkill gets the new value.
void HeroView::OnSkillState(bool value) {
  usingSkill_ = value;
  onSkillState.Raise(*this, value);
}

// Three combo calls, the last two during the attack, give counts 0, 1 and 2. The count advances
// even when the controller has no "Combo" parameter, and a plain attack leaves it untouched.
void HeroView::Attack(bool comboAttack) {
  Animator* animator = animatorState();
  const bool hasCombo = animator && animator->HasParameter("Combo");
  if (comboAttack) {
    if (isAttacking()) {
      comboCount_ += 1;
      if (hasCombo) animator->SetInteger("Combo", comboCount_);
      return;
    }
    comboCount_ = 0;
    if (hasCombo) animator->SetInteger("Combo", 0);
    SetAnimatorTrigger("Attack");
    return;
  }
  if (!isAttacking()) SetAnimatorTrigger("Attack");
}

void HeroView::SetRunning(bool value) {
  running_ = value;
  if (Animator* animator = animatorState(); animator && animator->HasParameter("Run")) animator->SetBool("Run", value);
}

void HeroView::ShowDead() {
  SetRunning(false);
  // "Dead" is the lying pose without the fall; a controller without it falls by "Die".
  const Animator* animator = animatorState();
  SetAnimatorTrigger(animator && animator->HasParameter("Dead") ? "Dead" : "Die");
}

void HeroView::LevelUp(const std::string& text) {
  ShowMessage(text, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), 1.25f);
  if (!levelUpEffect.empty()) Effect::Instantiate(runtime(), levelUpEffect, position(), rotation(), &node());
}

void HeroView::SetVisible(bool value) {
  UnitView::SetVisible(value);
  if (Node* model = node().Find("Model")) model->SetActive(value);
}

// The effect is created without the hero's node, unlike the one in LevelUp, which receives it.
void HeroView::Teleport() {
  SetVisible(false);
  if (!teleportEffect.empty()) Effect::Instantiate(runtime(), teleportEffect, position(), rotation());
}

void HeroView::Dodge(const std::string& text) {
  if (!dodgeEffect.empty()) Effect::Instantiate(runtime(), dodgeEffect, position(), rotation());
  ShowMessage(text);
  SetAnimatorTrigger("Dodge");
}

void HeroView::Block() {
  UnitView::Block();
  SetAnimatorTrigger("Block");
}

void HeroView::ApplyEffect(StatusEffectType type, const std::string& text) {
  if (type == StatusEffectType::Stun) {
    ShowMessage(text);
    if (!stunEffect.empty()) {
      Effect::Instantiate(runtime(), stunEffect, position() + glm::vec3(0.0f, STUN_EFFECT_HEIGHT, 0.0f), rotation(),
                          parent());
    }
  } else if (type == StatusEffectType::Poison) {
    ShowMessage(text);
    if (!poisonEffect.empty()) Effect::Instantiate(runtime(), poisonEffect, position(), rotation());
  }
}

void HeroView::SetWeapon(float animationType, float attackSpeed) {
  Animator* animator = animatorState();
  if (!animator) return;
  if (animator->HasParameter("WeaponType")) animator->SetFloat("WeaponType", animationType);
  if (animator->HasParameter("AttackSpeed")) animator->SetFloat("AttackSpeed", attackSpeed);
}

void HeroView::OnAnimationEvent(const AnimationEvent& event) {
  if (event.function == "OnSkillApply") {
    onSkillApply.Raise(*this);
  } else if (event.function == STEP_EVENT) {
    OnStep();
  } else {
    // "OnPickUp" marks the hand reaching the item; the pick-up itself is timed.
    UnitView::OnAnimationEvent(event);
  }
}

// Both timers follow one pattern: the moment comes first and the end after it, even when one long
// step passes both. The check for a run-out timer makes sure the moment is not lost to rounding.
void HeroView::FixedUpdate(float fixedDeltaTime) {
  UnitView::FixedUpdate(fixedDeltaTime);
  if (stepsByDistance_) StepByDistance();
  if (skillTimer_ > 0.0f) {
    skillElapsed_ += fixedDeltaTime;
    skillTimer_ -= fixedDeltaTime;
    if (!skillApplied_ && (skillElapsed_ >= skillApplyTime || skillTimer_ <= 0.0f)) {
      // Set before the event, so a listener that calls UseSkill again can reset it for the new
      // skill.
      skillApplied_ = true;
      onSkillApply.Raise(*this);
    }
    if (skillTimer_ <= 0.0f) {
      skillTimer_ = 0.0f;
      OnSkillState(false);
    }
  }
  if (pickUpTimer_ <= 0.0f) return;
  pickUpElapsed_ += fixedDeltaTime;
  pickUpTimer_ -= fixedDeltaTime;
  if (!pickUpFired_ && (pickUpElapsed_ >= pickUpEventTime || pickUpTimer_ <= 0.0f)) {
    pickUpFired_ = true;
    // The callback is moved out before it runs, so it may call PickUp and store a new one. In that
    // case the timer is positive again and the end below is not announced.
    std::function<void()> callback = std::move(pickUpCallback_);
    pickUpCallback_ = nullptr;
    if (callback) callback();
  }
  if (pickUpTimer_ <= 0.0f) {
    pickUpTimer_ = 0.0f;
    onPickUpState.Raise(*this, false);
  }
}

// The range checks run on the values after reading, so they also catch a mix with defaults:
// pickUpTime 0.2 alone is reported, because pickUpEventTime is still 0.25.
void HeroView::Configure(const ComponentConfig& config) {
  UnitView::Configure(config);
  const JsonReader& fields = config.fields();
  pickUpTime = fields.Float("pickUpTime", pickUpTime);
  pickUpEventTime = fields.Float("pickUpEventTime", pickUpEventTime);
  skillTime = fields.Float("skillTime", skillTime);
  skillApplyTime = fields.Float("skillApplyTime", skillApplyTime);
  levelUpEffect = fields.String("levelUpEffect");
  teleportEffect = fields.String("teleportEffect");
  stunEffect = fields.String("stunEffect");
  poisonEffect = fields.String("poisonEffect");
  dodgeEffect = fields.String("dodgeEffect");
  stepDistance = fields.Float("stepDistance", stepDistance);
  if (stepDistance <= 0.0f) fields.FieldError("stepDistance", "must be above 0");
  ConfigureSounds(config);
  ConfigureSound(config, "skillEffect", skillEffect);
  ConfigureSound(config, "stepEffect", stepEffect);
  if (pickUpTime < 0.0f) fields.FieldError("pickUpTime", "must be at least 0");
  if (pickUpEventTime < 0.0f || pickUpEventTime > pickUpTime) fields.FieldError("pickUpEventTime", "must lie in 0..pickUpTime");
  if (skillTime < 0.0f) fields.FieldError("skillTime", "must be at least 0");
  if (skillApplyTime < 0.0f || skillApplyTime > skillTime) fields.FieldError("skillApplyTime", "must lie in 0..skillTime");
}

}  // namespace lf

// The hero's presentation: the unit view with the hero's own moments and parameters. The pick-up
// plays for `pickUpTime` seconds and calls back at `pickUpEventTime` (the moment the hand reaches
// the item), timed here so it comes at the same step with or without an animator. The skill is the
// animator's: states tagged "Skill" report it, the event "OnSkillApply" is its moment; an animator
// without such a state (or none) gets the same moments from `skillTime` / `skillApplyTime`.
// Blows chain through the combo counter (int "Combo") while an attack plays.
// Footsteps play at the animator's "OnStep" events; an animator without any steps by distance
// walked instead (every `stepDistance` units while running).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "hero/appearance/SkinVoice.h"
#include "units/combat/StatusEffectConfig.h"
#include "units/unit_view/UnitView.h"

namespace lf {

class HeroView;
struct SkinAudioConfig;

// The hook on the animator's states tagged "Skill".
class SkillStateBehaviour : public AnimationStateBehaviour {
 public:
  static constexpr const char* TAG = "Skill";
  SkillStateBehaviour() : AnimationStateBehaviour(TAG) {}
  Weak<HeroView> heroView;
  void OnStateEnter() override;
  void OnStateExit() override;
};

class HeroView : public UnitView, public SkinVoice {
 public:
  float pickUpTime = 0.5f;
  float pickUpEventTime = 0.25f;
  // Used only when the animator has no state tagged "Skill".
  float skillTime = 0.8f;
  float skillApplyTime = 0.4f;
  std::string levelUpEffect;   // Effect templates; "" for none
  std::string teleportEffect;
  std::string stunEffect;      // shown 2 units above the view, under the view's parent
  std::string poisonEffect;
  std::string dodgeEffect;
  Weak<SoundEffect> skillEffect;  // the skill cry; may be empty
  Weak<SoundEffect> stepEffect;   // a footstep; may be empty
  float stepDistance = 1.2f;      // units walked per step when the animator has no step events

  Event<HeroView&, bool> onPickUpState;
  Event<HeroView&, bool> onSkillState;
  Event<HeroView&> onSkillApply;

  bool isPickingUp() const { return pickUpTimer_ > 0.0f; }
  bool isUsingSkill() const { return usingSkill_; }
  int comboCount() const { return comboCount_; }

  void Init() override;
  // Starts the pick-up; onEvent runs at its moment. A pick-up already playing is replaced (its
  // callback never runs).
  void PickUp(std::function<void()> onEvent);
  // Float "SkillType" = type, trigger "UseSkill", the skill sound.
  void UseSkill(int type);
  // The skin's voice: wound, death and skill sounds take its wound, death and charge clips (each
  // sound picks among its clips); an empty list keeps the sound's own.
  void SetSoundEffects(const SkinAudioConfig& config) override;
  // The clips the footsteps choose from (the floor's ground: earth, stone).
  void SetStepClips(std::span<const std::string> clips);
  // One footstep (the animation event "OnStep").
  void OnStep();
  // With comboAttack: while an attack plays the combo counter goes up and int "Combo" follows it;
  // otherwise counter and "Combo" start at 0 and the trigger "Attack" is set. Without comboAttack:
  // trigger "Attack" unless an attack plays.
  void Attack(bool comboAttack);
  void SetRunning(bool value);
  bool running() const { return running_; }
  // The dead pose at once (a hero loaded dead).
  void ShowDead();
  void LevelUp(const std::string& text);
  void Teleport();
  // Hidden, the hero's model (its "Model" node, worn pieces included) is switched off, so that a
  // teleport is seen; shown again when the hero is placed.
  void SetVisible(bool value) override;
  // The dodge effect at the hero's position and the text.
  void Dodge(const std::string& text);
  // The base block (text, effect), then the trigger "Block".
  void Block() override;
  // Stun: the text and the stun effect above the head; Poison: the text and the poison effect.
  void ApplyEffect(StatusEffectType type, const std::string& text);
  // Animator floats of the worn weapon: "WeaponType" and "AttackSpeed".
  void SetWeapon(float animationType, float attackSpeed);
  // The skill state's hook (also the timed skill's).
  void OnSkillState(bool value);

  void Configure(const ComponentConfig& config) override;

 protected:
  void FixedUpdate(float fixedDeltaTime) override;
  void OnAnimationEvent(const AnimationEvent& event) override;

 private:
  void SetAnimatorTrigger(const char* name);
  bool AnimatorHasSkillState() const;
  bool AnimatorHasStepEvents() const;
  void StepByDistance();

  float pickUpTimer_ = 0.0f;
  float pickUpElapsed_ = 0.0f;
  bool pickUpFired_ = false;
  std::function<void()> pickUpCallback_;
  // The timed skill, for an animator without a "Skill" state.
  float skillTimer_ = 0.0f;
  float skillElapsed_ = 0.0f;
  bool skillApplied_ = false;
  bool usingSkill_ = false;
  int comboCount_ = 0;
  bool running_ = false;
  bool stepsByDistance_ = false;  // the animator has no "OnStep" events
  float walked_ = 0.0f;           // since the last step counted by distance
  std::optional<glm::vec3> lastPosition_;
  std::unique_ptr<SkillStateBehaviour> skillHook_ = std::make_unique<SkillStateBehaviour>();
};

}  // namespace lf

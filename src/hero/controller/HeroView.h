// The hero's presentation: the unit view with the hero's own moments. The pick-up plays for
// `pickUpTime` seconds and calls back at `pickUpEventTime` (the moment the hand reaches the item);
// skills play for `skillTime`. The animator gets the trigger "PickUp" or "Skill" and the int
// "SkillType" when it has them, so a controller with those states shows the pose; the moments are
// timed here, so they come at the same time with or without such a state.
#pragma once

#include <functional>
#include <string>

#include "units/unit_view/UnitView.h"

namespace lf {

class HeroView : public UnitView {
 public:
  float pickUpTime = 0.5f;
  float pickUpEventTime = 0.25f;
  float skillTime = 0.8f;
  std::string levelUpEffect;   // Effect template shown at a level-up; "" for none
  std::string teleportEffect;  // Effect template shown when the hero teleports; "" for none

  Event<HeroView&, bool> onPickUpState;

  bool isPickingUp() const { return pickUpTimer_ > 0.0f; }
  bool isUsingSkill() const { return skillTimer_ > 0.0f; }

  // Starts the pick-up; onEvent runs at its moment. A pick-up already playing is replaced (its
  // callback never runs).
  void PickUp(std::function<void()> onEvent);
  void UseSkill(int type);
  void SetRunning(bool value);
  bool running() const { return running_; }
  // The dead pose at once (a hero loaded dead).
  void ShowDead();
  void LevelUp(const std::string& text);
  void Teleport();
  // Animator floats of the worn weapon: "WeaponType" and "AttackSpeed".
  void SetWeapon(float animationType, float attackSpeed);

  void Configure(const ComponentConfig& config) override;

 protected:
  void FixedUpdate(float fixedDeltaTime) override;

 private:
  void SetAnimatorTrigger(const char* name);

  float pickUpTimer_ = 0.0f;
  float pickUpElapsed_ = 0.0f;
  bool pickUpFired_ = false;
  std::function<void()> pickUpCallback_;
  float skillTimer_ = 0.0f;
  bool running_ = false;
};

}  // namespace lf

// A special attack of the hero on a cooldown, fired from its own button: the base keeps the
// animation number and the cooldown; the kinds decide when they are available and what they do at
// the animation's moment (Apply).
#pragma once

#include <string>

#include "platform/scene/Weak.h"

namespace lf {

class HeroController;
class HeroSkillsController;
class JsonReader;

class HeroSkill {
 public:
  virtual ~HeroSkill() = default;

  int type = 0;          // the skill animation's number (the animator's "SkillType")
  float cooldown = 1.0f;  // seconds between two uses

  float timer() const { return timer_; }
  void SetTimer(float value) { timer_ = value; }

  // clamp01(1 − timer / cooldown); 1 for a skill without cooldown.
  virtual float progress() const;
  virtual bool ready() const { return timer_ <= 0.0f; }
  virtual bool available() const { return true; }
  virtual void Init(HeroSkillsController& controller);
  // Starts the cooldown.
  virtual void Use() { timer_ = cooldown; }
  // The skill takes effect (the animation's "OnSkillApply").
  virtual void Apply() {}

  // "skillType" and "cooldown" (≥ 0), then the kind's own fields.
  virtual void Configure(const JsonReader& fields);

 protected:
  Weak<HeroController> hero;

 private:
  float timer_ = 0.0f;
};

}  // namespace lf

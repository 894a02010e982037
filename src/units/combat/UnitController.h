// Base of everything that has health and can be fought (the hero, creatures, arena fighters).
// Health is kept as `injury`, the fraction of the maximum lost (0 unhurt, 1 dead), always clamped
// to [0, 1]; the maximum, the reaction to blows and the death steps belong to the subclasses.
#pragma once

#include <string>

#include "core/object/AObject.h"
#include "platform/events/Event.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Weak.h"
#include "units/combat/Damage.h"
#include "units/combat/Hittable.h"

namespace lf {

class Movement;
class UnitView;

class UnitController : public AObject, public Hittable {
 public:
  Event<UnitController&> onDied;      // once, when the unit dies
  Event<UnitController&> onRemoved;   // when the unit leaves the scene by Remove()
  Event<UnitController&, float> onHealthUpdated;  // the health rate after a change the unit survives

  // Maximum health in points; subclasses return a positive value (heals and hits divide by it).
  virtual float health() const { return 0.0f; }
  // injury below 1 and the unit's own node active.
  virtual bool alive() const { return injury_ < 1.0f && active(); }
  virtual bool targetable() const { return targetable_; }
  virtual void SetTargetable(bool value) { targetable_ = value; }

  // The float blow: only units that take poison override it.
  virtual void Hit(float /*damage*/) {}
  void Hit(const Damage& /*damage*/) override {}
  virtual void AddEffect(const StatusEffectConfig& /*effect*/) {}
  virtual void Stun(bool value) { stunned_ = value; }
  // Release(), then onDied.
  virtual void Die();
  virtual void Release() {}
  // onRemoved, then the node is destroyed (at the end of the frame).
  virtual void Remove();
  // The setters never kill: injury = clamp01(...), then OnHealthUpdated(). A rate or value that is
  // not a finite number is ignored (and logged); so is a negative heal, which would otherwise
  // take health and could leave the unit dead without Die().
  virtual void SetHealthRate(float rate);
  virtual void RestoreHealthRate(float rate);
  virtual void RestoreHealth(float value);

  float healthRate() const { return 1.0f - injury_; }
  float injury() const { return injury_; }
  bool stunned() const { return stunned_; }

  // A copy of this unit's template (the node's name) at a world placement, named like it; nothing
  // (and a log line) when the template is missing or its copy carries no T.
  template <typename T>
  T* Instantiate(const glm::vec3& position, const glm::quat& rotation, Node* parent = nullptr) const {
    Node* copy = runtime().Instantiate(node().name(), position, rotation, parent);
    if (!copy) return nullptr;
    T* typed = copy->GetComponent<T>();
    if (!typed) {
      Log::Error("Template " + node().name() + " has no component of the requested unit type");
      copy->Destroy();
    }
    return typed;
  }

 protected:
  // What a blow did to the unit.
  enum class BlowResult { Ignored, Blocked, Injured, Killed };

  // The parts a blow reaches: the unit's movement (pushed) and view (shows the hit or the block).
  // Either may be missing.
  void BindParts(Movement* movement, UnitView* view);
  Movement* movementPart() const { return movementPart_.Get(); }
  UnitView* viewPart() const { return viewPart_.Get(); }

  // Receiving a blow, the steps every unit kind shares (its own defensive rolls and reductions come
  // first and arrive as `blocked` and `value`):
  // 1. a unit that is not alive ignores it; so does every unit a blow whose value, point or force
  //    is not a finite number (logged); a negative value counts as 0;
  // 2. blocked: pushed by the unit direction of the blow, the view shows the block;
  // 3. injury += value / health; a survivor is pushed by direction × force, takes the blow's status
  //    effect (AddEffect, when its type is not None), the view shows the hit and onHealthUpdated
  //    is raised; otherwise Die().
  BlowResult ReceiveBlow(const Damage& blow, float value, bool blocked);
  BlowResult ReceiveBlow(const Damage& blow) { return ReceiveBlow(blow, blow.value, false); }
  // The float blow (poison): injury, then the view's hit along the unit's forward and
  // onHealthUpdated, or Die(). Not finite: ignored and logged.
  BlowResult ReceiveInjury(float value);
  // The horizontal direction of a blow: the unit's position minus the blow's point, y = 0.
  glm::vec3 BlowDirection(const Damage& blow) const;

  // Raises onHealthUpdated with the health rate 1 − injury.
  virtual void OnHealthUpdated();
  // injury = clamp01(injury + damage / health): the arithmetic of every hit handler.
  void AddInjury(float damage);
  void SetInjury(float value);

  bool stunned_ = false;
  float injury_ = 0.0f;

 private:
  bool targetable_ = false;
  Weak<Movement> movementPart_;
  Weak<UnitView> viewPart_;
};

}  // namespace lf

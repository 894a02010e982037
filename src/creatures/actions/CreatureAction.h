// One thing a creature does for a while (idle, chase and swing, charge, shoot, ...). A component on
// a child of the creature template ("Actions/Bite"), chosen by weight and driven frame by frame by
// the creature's behaviour until it calls Complete(). Special and boss actions are further
// subclasses: they override Init, OnPerform, UpdateBehaviour, OnComplete, Release (and the
// cooldown countdown) and use the helpers below; the behaviours need no change for them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/math/Range.h"
#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "units/combat/AreaAttack.h"
#include "units/combat/AttackSurface.h"
#include "units/combat/Damage.h"
#include "units/combat/StatusEffectConfig.h"

namespace lf {

class CreatureController;
class CreatureView;
class HeroController;
class JsonReader;
class Mount;

class CreatureAction : public Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float MIN_DISTANCE = 0.25f;  // nearer than this to its destination, a creature has arrived

  float weight = 1.0f;

  virtual bool ready() const { return timer_ <= 0.0f; }
  // The hero of the creature's room, or nothing.
  virtual HeroController* hero() const;
  virtual bool initiated() const { return static_cast<bool>(controller_); }
  virtual void Init(CreatureController& controller);
  virtual void UpdateBehaviour(float /*deltaTime*/) {}
  // Ready at once and not in process; the completion callback is not called.
  virtual void Release();

  // Ends every handler the action bound to others (BindToOthers): called when its creature is
  // released (it dies or its room is left), so nothing it subscribed to acts on it afterwards.
  virtual void ReleaseBindings() { bindings_.Clear(); }

  // Stores the callback, marks the action in process, then OnPerform().
  void Perform(Callback callback);
  bool inProcess() const { return inProcess_; }
  float timer() const { return timer_; }
  CreatureController* controller() const { return controller_.Get(); }

  void Configure(const ComponentConfig& config) override;

 protected:
  virtual void OnPerform() {}
  virtual void OnComplete() {}
  // Every frame, for every action whether current or not: timer is lowered while above 0.
  virtual void CountDown(float deltaTime);

  // OnComplete(), not in process, then the callback (every call runs it again).
  void Complete();

  // A uniformly drawn spawn point of the room at a distance from target in [range.min, range.max)
  // and, unless the ratios are exactly −1 and 1, with minAngleRatio <= dot(unit target→creature,
  // unit target→point) <= maxAngleRatio. False (result untouched) when none passes.
  bool FindPointInRange(const glm::vec3& target, const Range::Float& range, glm::vec3& result,
                        float minAngleRatio, float maxAngleRatio);

  // The terms the actions are written in. All need an initiated action; hero ones a hero.
  CreatureView* view() const;
  bool HeroAlive() const;
  // The straight distance from the creature to the hero (hero must exist).
  float HeroDistance() const;
  // Degrees between the creature's forward and the vector to the hero, flattened or not.
  float FlatAngle() const;
  float FullAngle() const;
  // The hero's position plus the unit vector toward the creature times distance.
  glm::vec3 ApproachPoint(float distance) const;
  // value = GetDamage(multiplier), point = the creature's position, force 1, the effect.
  Damage Blow(float multiplier, const StatusEffectConfig& effect = {}) const;
  // Every Hittable in the box receives the blow, in the order found. Nothing once the creature is
  // dead: a dead creature strikes nobody.
  void BoxStrike(const AttackSurface& surface, LayerMask mask, const Damage& blow) const;
  // A copy of the projectile template at the fire point looking along direction, under the
  // creature's parent, initialised with damage; nothing once the creature is dead.
  Mount* Launch(const std::string& prefab, const glm::vec3& from, const glm::quat& rotation, float damage) const;
  Mount* Launch(const std::string& prefab, const Node* firePoint, const glm::vec3& direction, float multiplier) const;
  // The fire point's world position (the creature's without one) and its forward, flattened.
  glm::vec3 FirePosition(const Node* firePoint) const;
  glm::vec3 FlatForward(const Node* firePoint) const;
  // view.Attack(type, hit, complete = Complete while still in process).
  void AttackWith(int type, Callback hit);
  // The creature's own callback slot for attacks that complete the action.
  Callback CompleteIfInProcess();
  // view.Cast whose cast event runs `cast` once, and only while this performance is in process. A
  // cast state left before its event (a blow broke the cast off) completes the performance, which
  // would otherwise wait for an event that never comes. Without a view `cast` runs at once.
  void CastWith(Callback cast);

  // Reading helpers for Configure.
  static Range::Float ReadRange(const JsonReader& reader, std::string_view key, Range::Float fallback);
  // The box {"size", "offset"} of "attackSurface" inside a nested object, in the space of the node
  // named by its "attackSurfaceNode" (a path from the template root, resolved by ResolvePath at
  // Init), else of this action's node.
  // (Top-level surfaces and areas use AttackSurface::Read and AreaAttack::Read.)
  static void ReadNestedSurface(const JsonReader& reader, Node& own, AttackSurface& surface, std::string& nodePath);
  // Keeps a subscription to another object (the hero's death, a minion's) until the creature is
  // released or the action destroyed.
  void BindToOthers(Subscription subscription) { bindings_.Add(std::move(subscription)); }

  // The node at a path from the creature's root, or nothing (logged) for a path that names none.
  Node* ResolvePath(const std::string& path) const;

  void Update(float deltaTime) override { CountDown(deltaTime); }

  float timer_ = 0.0f;
  Weak<CreatureController> controller_;
  Callback callback_;

 private:
  bool inProcess_ = false;
  SubscriptionSet bindings_;
  std::vector<glm::vec3> candidates_;  // scratch of FindPointInRange
};

}  // namespace lf

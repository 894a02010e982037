/*
 * Gives creature actions their shared life cycle and the helpers they are written with. Perform
 * marks the action in process and calls OnPerform; the subclass then works in UpdateBehaviour
 * until Complete runs OnComplete, clears the mark and calls the stored callback. Release drops the
 * mark and the timer without that callback, and the view callbacks built here test the mark before
 * they complete anything. Init has to come first, because several helpers use the controller
 * without checking it.
 */
#include "creatures/actions/CreatureAction.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "creatures/controller/CreatureController.h"
#include "creatures/view/CreatureMath.h"
#include "creatures/view/CreatureView.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/combat/Strike.h"
#include "units/projectiles/Mount.h"

namespace lf {

using creature_math::Flat;
using creature_math::Normalized;

void CreatureAction::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  weight = f.Float("weight", weight);
  // NaN compares false with everything, so the sign test alone would let it through; the
  // finiteness test stops it, and infinity too.
  if (!std::isfinite(weight) || weight < 0.0f) f.FieldError("weight", "must not be negative");
}

HeroController* CreatureAction::hero() const {
  CreatureController* creature = controller_.Get();
  return creature ? creature->hero() : nullptr;
}

void CreatureAction::Init(CreatureController& controller) { controller_ = &controller; }

void CreatureAction::Release() {
  timer_ = 0.0f;
  inProcess_ = false;
}

// The mark is set before OnPerform so that an OnPerform that completes at once leaves the action
// out of process.
void CreatureAction::Perform(Callback callback) {
  callback_ = std::move(callback);
  inProcess_ = true;
  OnPerform();
}

void CreatureAction::Complete() {
  OnComplete();
  // Cleared before the callback runs: if the callback performs this action again, clearing it
  // afterwards would wipe the mark of the new performance.
  inProcess_ = false;
  if (callback_) {
    Callback copy = callback_;  // the callback may perform this action again
    copy();
  }
}

void CreatureAction::CountDown(float deltaTime) {
  if (timer_ > 0.0f) timer_ -= deltaTime;
}

bool CreatureAction::FindPointInRange(const glm::vec3& target, const Range::Float& range, glm::vec3& result,
                                      float minAngleRatio, float maxAngleRatio) {
  CreatureController* creature = controller_.Get();
  Room* room = creature ? creature->room() : nullptr;
  if (!room) return false;
  // Rounding can push the dot product of two unit vectors slightly past 1, so the full span skips
  // the angle test instead of losing such points.
  const bool anyAngle = minAngleRatio == -1.0f && maxAngleRatio == 1.0f;
  const glm::vec3 toCreature = Normalized(creature->position() - target);
  candidates_.clear();
  for (const glm::vec3& point : room->GetSpawnPoints()) {
    const float distance = glm::distance(point, target);
    // Written as a negation so that a NaN distance is skipped as well. With a range of 3 to 6, a
    // point at exactly 3 passes and one at exactly 6 does not.
    if (!(distance >= range.min && distance < range.max)) continue;
    if (!anyAngle) {
      // The dot product is 1 for a point on the creature's side of the target and -1 for one
      // straight behind it, so ratios of 0 to 1 keep the near half.
      const float dot = glm::dot(toCreature, Normalized(point - target));
      if (dot < minAngleRatio || dot > maxAngleRatio) continue;
    }
    candidates_.push_back(point);
  }
  if (candidates_.empty()) return false;
  result = candidates_[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(candidates_.size())))];
  return true;
}

CreatureView* CreatureAction::view() const {
  CreatureController* creature = controller_.Get();
  return creature ? creature->view.Get() : nullptr;
}

bool CreatureAction::HeroAlive() const {
  const HeroController* target = hero();
  return target && target->alive();
}

// Neither the controller nor the hero is checked here or in the angle and approach helpers, so
// callers test HeroAlive first.
float CreatureAction::HeroDistance() const { return glm::distance(controller_->position(), hero()->position()); }

float CreatureAction::FlatAngle() const {
  const glm::vec3 to = Flat(hero()->position() - controller_->position());
  return creature_math::Angle(controller_->forward(), to);
}

float CreatureAction::FullAngle() const {
  const glm::vec3 to = hero()->position() - controller_->position();
  return creature_math::Angle(controller_->forward(), to);
}

// With the hero at x = 10, the creature at x = 0 and a distance of 2, the point is x = 8. A
// creature already nearer than the distance, say at x = 9, gets the same point and so backs off.
glm::vec3 CreatureAction::ApproachPoint(float distance) const {
  const glm::vec3 target = hero()->position();
  return target + Normalized(controller_->position() - target) * distance;
}

Damage CreatureAction::Blow(float multiplier, const StatusEffectConfig& effect) const {
  return Damage(controller_->GetDamage(multiplier), controller_->position(), 1.0f, effect, false);
}

void CreatureAction::BoxStrike(const AttackSurface& surface, LayerMask mask, const Damage& blow) const {
  const CreatureController* creature = controller_.Get();
  if (!creature || !creature->alive()) return;
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics) return;
  for (Hittable* victim : Strike::InBox(*physics, surface, surface.halfExtents(), mask)) victim->Hit(blow);
}

Mount* CreatureAction::Launch(const std::string& prefab, const glm::vec3& from, const glm::quat& rotation,
                              float damage) const {
  const CreatureController* creature = controller_.Get();
  if (!creature || !creature->alive() || prefab.empty()) return nullptr;
  Mount* mount = Mount::Instantiate<Mount>(runtime(), prefab, from, rotation, creature->parent());
  if (mount) mount->Init(damage);
  return mount;
}

// The controller is checked here because the fire position and the damage are worked out before
// the other overload makes its own checks for a dead creature and an empty prefab.
Mount* CreatureAction::Launch(const std::string& prefab, const Node* firePoint, const glm::vec3& direction,
                              float multiplier) const {
  if (!controller_) return nullptr;
  return Launch(prefab, FirePosition(firePoint), creature_math::LookRotation(direction),
                controller_->GetDamage(multiplier));
}

glm::vec3 CreatureAction::FirePosition(const Node* firePoint) const {
  return firePoint ? firePoint->position() : controller_->position();
}

glm::vec3 CreatureAction::FlatForward(const Node* firePoint) const {
  const glm::vec3 forward = firePoint ? firePoint->forward() : controller_->forward();
  // Flattening can shorten the vector, so it is normalised last.
  return Normalized(Flat(forward));
}

CreatureAction::Callback CreatureAction::CompleteIfInProcess() {
  // The end of an attack completes the performance that started it; the end of an attack whose
  // action was released meanwhile (and perhaps chosen again) completes nothing.
  return [this] {
    if (inProcess_) Complete();
  };
}

void CreatureAction::CastWith(Callback cast) {
  CreatureView* creatureView = view();
  if (!creatureView) {
    if (cast) cast();
    return;
  }
  // Shared by both lambdas: a bool captured by value would be a separate copy in each, and the
  // second could not tell that the cast had fired.
  auto fired = std::make_shared<bool>(false);
  creatureView->Cast(
      [this, fired, cast = std::move(cast)] {
        if (*fired || !inProcess_) return;
        *fired = true;
        if (cast) cast();
      },
      [this, fired] {
        // Once the cast has fired, leaving the cast state completes nothing; ending the
        // performance is then up to what `cast` started.
        if (!*fired && inProcess_) Complete();
      });
}

void CreatureAction::AttackWith(int type, Callback hit) {
  if (CreatureView* creatureView = view()) creatureView->Attack(type, std::move(hit), CompleteIfInProcess());
}

Range::Float CreatureAction::ReadRange(const JsonReader& reader, std::string_view key, Range::Float fallback) {
  if (!reader.Has(key)) return fallback;
  Range::Float range = Range::Float::Read(reader.Object(key));
  if (range.max < range.min) reader.FieldError(key, "max must not be below min");
  return range;
}

void CreatureAction::ReadNestedSurface(const JsonReader& reader, Node& own, AttackSurface& surface,
                                       std::string& nodePath) {
  const JsonReader box = reader.Object("attackSurface");
  surface.size = box.Vector3("size", surface.size);
  surface.offset = box.Vector3("offset", surface.offset);
  if (surface.size.x < 0.0f || surface.size.y < 0.0f || surface.size.z < 0.0f) box.FieldError("size", "must not be negative");
  // The surface keeps a bare pointer, so the node must outlive it. The path is only stored here,
  // for ResolvePath to look up at Init.
  surface.transform = &own;
  nodePath = reader.String("attackSurfaceNode", nodePath);
}

Node* CreatureAction::ResolvePath(const std::string& path) const {
  const CreatureController* creature = controller_.Get();
  if (!creature) return nullptr;
  // An empty path means the creature's root, not the action's own node that ReadNestedSurface
  // sets, so a caller wanting to keep that node must not resolve an empty path.
  if (path.empty()) return &creature->node();
  Node* found = creature->node().Find(path);
  if (!found) Log::Info("Node " + path + " not found under " + creature->node().name());
  return found;
}

}  // namespace lf

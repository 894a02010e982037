#include "units/projectiles/Arrow.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/colliders/ColliderComponent.h"

#include "platform/colliders/PhysicsScene.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/Effect.h"
#include "units/combat/Strike.h"

namespace lf {
namespace {

bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

}  // namespace

void Arrow::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  targetsMask = ReadLayerMask(f, "targetsMask", targetsMask);
  AttackSurface::Read(config, "attackSurface", attackSurface);
  speed = f.Float("speed", speed);
  range = f.Float("range", range);
  effect = StatusEffectConfig::Read(f.Object("effect"));
  hitEffect = f.String("hitEffect", hitEffect);
  if (speed <= 0.0f) f.FieldError("speed", "must be above 0");
  if (range < 0.0f) f.FieldError("range", "must not be negative");
}

void Arrow::Init(float damage) {
  damage_ = std::isfinite(damage) ? std::max(damage, 0.0f) : 0.0f;
  timer_ = speed > 0.0f ? range / speed : 0.0f;
  flown_ = 0.0f;
}

void Arrow::Update(float deltaTime) {
  if (removed_) return;
  timer_ -= deltaTime;
  if (timer_ <= 0.0f) {
    Remove();
    return;
  }
  SetPosition(position() + forward() * (speed * deltaTime));
  flown_ += speed * deltaTime;
}

std::vector<SceneHit> Arrow::Sweep(const PhysicsScene& physics) const {
  const glm::vec3 center = attackSurface.center();
  const glm::quat orientation = attackSurface.orientation();
  glm::vec3 halfExtents = attackSurface.halfExtents();
  // Where the box was at the last query: back along the flight by the distance flown since (a
  // launcher that places the arrow anew does not count as flight).
  const glm::vec3 from = center - forward() * flown_;
  // The box of the whole way since the last query: the arrow's box stretched, in its own axes,
  // over the distance flown (a fast arrow would otherwise pass through what lies between).
  const glm::vec3 travel = glm::inverse(orientation) * (center - from);
  halfExtents += glm::abs(travel) * 0.5f;
  std::vector<SceneHit> hits = physics.OverlapBox((from + center) * 0.5f, halfExtents, orientation, targetsMask);
  // The first thing met along the way counts, so the hits go in the order the arrow reaches them.
  const glm::vec3 way = center - from;
  if (!IsZero(way)) {
    const auto along = [&](const SceneHit& hit) {
      const Node* node = hit.collider ? &hit.collider->node() : hit.owner;
      return node ? glm::dot(node->position() - from, way) : 0.0f;
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const SceneHit& a, const SceneHit& b) { return along(a) < along(b); });
  }
  return hits;
}

void Arrow::FixedUpdate(float /*fixedDeltaTime*/) {
  if (removed_) return;
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  if (!physics) return;
  const std::vector<SceneHit> hits = Sweep(*physics);
  flown_ = 0.0f;
  if (hits.empty()) return;
  if (hits.front().owner) {
    if (Hittable* target = Strike::Of(*hits.front().owner)) {
      target->Hit(Damage(damage_, position(), 1.0f, effect.Init(damage_), false));
    }
  }
  Remove();
}

void Arrow::Remove() {
  if (removed_) return;
  if (!hitEffect.empty()) Effect::Instantiate(runtime(), hitEffect, position(), rotation());
  Mount::Remove();
}

}  // namespace lf

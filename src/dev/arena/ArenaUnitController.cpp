/*
 * Runs one arena fighter, which picks the nearest living enemy, walks into range and sets off its
 * attack animation. The blow is not dealt at that moment: the view's onHit event calls
 * ApplyAttack, which strikes an area or leaves the ranged kinds to Shoot. Blows taken pass through
 * Hit to the shared unit code. Die starts the corpse timer, which Update runs down until the
 * fighter is removed. Start has to bind the parts before the movement, the view and the effects
 * can be used.
 */
#include "dev/arena/ArenaUnitController.h"

#include "dev/arena/ArenaController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "units/combat/Strike.h"
#include "units/movement/Movement.h"
#include "units/projectiles/AreaEffect.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/Missile.h"
#include "units/status/StatusEffectsController.h"
#include "units/unit_view/CorpseAnimation.h"
#include "units/unit_view/UnitView.h"

namespace lf {
namespace {

// Team 0 is on layer 8 and team 1 on the next one, 9.
constexpr int TEAM_LAYER = 8;
constexpr int WALL_LAYER = 0;
constexpr float RETARGET_TIME = 0.5f;
constexpr float CRITICAL_FACTOR = 2.0f;
constexpr float MISSILE_DELAY = 0.25f;
constexpr float MISSILE_REACH = 1.5f;
const glm::vec4 TEAM_COLORS[] = {{0.25f, 0.44f, 0.72f, 1.0f}, {0.72f, 0.24f, 0.22f, 1.0f}};

// Turns the local +Z axis along the direction, seen from above; the look-at function aims -Z,
// hence the minus sign. Height is dropped, so (3, 5, 0) faces straight along +X. A direction with
// no horizontal part gives no rotation, since normalizing it would divide by zero.
glm::quat Facing(const glm::vec3& direction) {
  glm::vec3 flat(direction.x, 0.0f, direction.z);
  if (glm::dot(flat, flat) < 1e-8f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::quatLookAtRH(-glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The team colour on the clothes: the torso and sleeves, and a lighter tabard.
void Tint(Node& node, const glm::vec4& color) {
  const std::string& name = node.name();
  if (name == "Torso" || name == "Sleeve" || name == "Tabard") {
    // The tabard goes 35% of the way to white: a blue team red value of 0.25 becomes 0.25 * 0.65 +
    // 0.35 = 0.5125.
    const glm::vec4 shade = name == "Tabard" ? glm::mix(color, glm::vec4(1.0f), 0.35f) : color;
    if (auto* renderer = node.GetComponent<MeshRenderer>()) renderer->material.color = shade;
  }
  for (Node* child : node.children()) Tint(*child, color);
}

ArenaAttack ReadAttack(const JsonReader& f) {
  const std::string name = f.String("attack", "sword");
  if (name == "sword") return ArenaAttack::Sword;
  if (name == "slam") return ArenaAttack::Slam;
  if (name == "arrow") return ArenaAttack::Arrow;
  if (name == "missile") return ArenaAttack::Missile;
  if (name == "grenade") return ArenaAttack::Grenade;
  // An unknown name is reported and then treated as a sword, so the caller gets a valid kind
  // either way.
  f.FieldError("attack", "expected \"sword\", \"slam\", \"arrow\", \"missile\" or \"grenade\", got \"" + name + "\"");
  return ArenaAttack::Sword;
}

}  // namespace

void ArenaUnitController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  maxHealth = f.Float("health", maxHealth);
  if (maxHealth <= 0.0f) f.FieldError("health", "must be above 0 (healing and blows divide by it)");
  blockChance = f.Float("blockChance", blockChance);
  criticalChance = f.Float("criticalChance", criticalChance);
  attack = ReadAttack(f);
  damage = f.Float("damage", damage);
  force = f.Float("force", force);
  attackRange = f.Float("attackRange", attackRange);
  if (damage < 0.0f) f.FieldError("damage", "must not be negative");
  if (force < 0.0f) f.FieldError("force", "must not be negative");
  if (attackRange < 0.0f) f.FieldError("attackRange", "must not be negative");
  if (blockChance < 0.0f || blockChance > 1.0f) f.FieldError("blockChance", "must lie in 0..1");
  if (criticalChance < 0.0f || criticalChance > 1.0f) f.FieldError("criticalChance", "must lie in 0..1");
  attackCooldown = f.Float("attackCooldown", attackCooldown);
  if (attackCooldown <= 0.0f) f.FieldError("attackCooldown", "must be above 0");
  blowEffect = StatusEffectConfig::Read(f.Object("blowEffect"));
  AttackSurface::Read(config, "attackSurface", attackSurface);
  AreaAttack::Read(config, "areaAttack", areaAttack);
  projectile = f.String("projectile", projectile);
  impact = f.String("impact", impact);
  corpseDelay = f.Float("corpseDelay", corpseDelay);
  if (corpseDelay < 0.0f) f.FieldError("corpseDelay", "must not be negative");
  champion = f.Bool("champion", champion);
  // Checked only once both the attack and the projectile have been read. The impact template may
  // stay empty: a grenade then lands without an explosion.
  const bool ranged = attack == ArenaAttack::Arrow || attack == ArenaAttack::Missile || attack == ArenaAttack::Grenade;
  if (ranged && projectile.empty()) f.FieldError("projectile", "a ranged fighter needs a projectile template");
  team_ = f.IntIn("team", 0, 1, team_);
}

UnitView* ArenaUnitController::view() const { return viewPart(); }
Movement* ArenaUnitController::movement() const { return movementPart(); }
StatusEffectsController* ArenaUnitController::effects() const { return effects_.Get(); }

// Team 0 gets layer 9 (8 + 1 - 0) and team 1 gets layer 8. This holds only while team_ is 0 or 1.
LayerMask ArenaUnitController::enemies() const { return LayerBit(TEAM_LAYER + 1 - team_); }

void ArenaUnitController::SetTeam(int team) {
  // Every value but 0 becomes team 1, which keeps the layer sum and the colour index below in
  // range.
  team_ = team == 0 ? 0 : 1;
  node().SetLayer(TEAM_LAYER + team_);
  Tint(node(), TEAM_COLORS[team_]);
}

void ArenaUnitController::Start() {
  SetTeam(team_);
  // Must come before the calls below, because movement() and view() return the parts bound here.
  BindParts(node().GetComponent<Movement>(), node().GetComponent<UnitView>());
  effects_ = node().GetComponent<StatusEffectsController>();
  corpse_ = node().GetComponent<CorpseAnimation>();
  if (StatusEffectsController* controller = effects()) controller->Init(this);
  if (Movement* walker = movement()) walker->Init();
  if (UnitView* unitView = view()) {
    unitView->Init();
    onHit_ = unitView->onHit.Subscribe([this](UnitView&) { ApplyAttack(); });
  }
  // Fighters that start together get different first waits and so do not strike in step: with a
  // cooldown of 2 seconds the first wait lies between 0.2 and 2.
  cooldown_ = runtime().random().Range(0.2f, attackCooldown);
}

void ArenaUnitController::SetArena(ArenaController* arena) { arena_ = arena; }

// Compares squared distances, which gives the same nearest unit without a square root. When no
// living enemy is found the target becomes null, and Update then stops the walker.
void ArenaUnitController::FindTarget() {
  ArenaUnitController* best = nullptr;
  float bestDistance = 0.0f;
  const auto consider = [&](ArenaUnitController& unit) {
    if (unit.team_ == team_ || !unit.alive()) return;
    const glm::vec3 d = unit.position() - position();
    const float distance = glm::dot(d, d);
    if (!best || distance < bestDistance) {
      best = &unit;
      bestDistance = distance;
    }
  };
  if (ArenaController* arena = arena_.Get()) {
    // The arena registers only its fighters.
    arena->registry().ForEach([&](UnitController& unit) { consider(static_cast<ArenaUnitController&>(unit)); });
  } else {
    // Without an arena the candidates come from a search of the whole scene.
    std::vector<ArenaUnitController*> units;
    runtime().scene().FindComponents(units);
    for (ArenaUnitController* unit : units) consider(*unit);
  }
  target_ = best;
}

void ArenaUnitController::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  if (!alive()) {
    // A negative timer means the corpse has been dealt with, so the animation is not started again
    // while it plays. With a corpseDelay of 0 this test still passes, and the next update goes
    // straight on to the animation.
    if (corpseTimer_ < 0.0f) return;
    corpseTimer_ -= deltaTime;
    if (corpseTimer_ > 0.0f) return;
    corpseTimer_ = -1.0f;
    // The animation calls back later, when the fighter may already be gone, so the callback holds
    // it weakly.
    Weak<ArenaUnitController> self = this;
    if (CorpseAnimation* corpse = corpse_.Get()) {
      corpse->Play([self] {
        if (ArenaUnitController* unit = self.Get()) unit->Remove();
      });
    } else {
      Remove();
    }
    return;
  }
  // Cooldown and retarget timers stand still during a stun, so the fighter comes out of it with
  // the same wait it had.
  if (stunned_) return;
  cooldown_ -= deltaTime;
  retarget_ -= deltaTime;
  ArenaUnitController* enemy = target_.Get();
  // A lost or dead target is replaced at once instead of waiting for the timer, so the new enemy
  // can be acted on in this same update.
  const bool retarget = retarget_ <= 0.0f || !enemy || !enemy->alive();
  if (retarget) {
    FindTarget();
    retarget_ = RETARGET_TIME;
    enemy = target_.Get();
  }
  Movement* walker = movement();
  Animator* animator = view() ? view()->animatorState() : nullptr;
  bool running = false;
  if (enemy && walker) {
    glm::vec3 to = enemy->position() - position();
    to.y = 0.0f;
    // Both sides are squared: with a range of 2 the fighter walks while the squared ground
    // distance is above 4. Height does not count.
    if (glm::dot(to, to) > attackRange * attackRange) {
      // A new destination is ordered only when the run begins or the target is looked up again,
      // normally every half second. In between the walker keeps to the enemy's earlier position.
      if (retarget || !running_) walker->MoveTo(enemy->position());
      running = true;
    } else {
      if (running_) walker->Stop();
      walker->Look(enemy->position());
      // While an attack or a hit reaction plays the strike is put off, not dropped: the cooldown
      // stays at or below 0 and the trigger is set in the first free update.
      const bool busy = view() && (view()->isAttacking() || view()->isHitting());
      if (cooldown_ <= 0.0f && !busy && animator) {
        animator->SetTrigger("Attack");
        // Counted from the trigger, not from the blow that the animation deals later.
        cooldown_ = attackCooldown;
      }
    }
  } else if (walker && running_) {
    walker->Stop();
  }
  if (running != running_ && animator) animator->SetBool("Run", running);
  running_ = running;
}

glm::vec3 ArenaUnitController::hand() const { return position() + glm::vec3(0.0f, 1.3f, 0.0f) + forward() * 0.6f; }

void ArenaUnitController::ApplyAttack() {
  // The animation event comes some time after the trigger, and the fighter may have died or been
  // stunned in between.
  if (!alive() || stunned_) return;
  const PhysicsScene* physics = runtime().Service<PhysicsScene>();
  switch (attack) {
    case ArenaAttack::Sword:
      if (!physics) return;
      for (Hittable* victim : Strike::InBox(*physics, attackSurface, attackSurface.halfExtents(), enemies())) {
        // Rolled anew for each target.
        const bool critical = runtime().random().Value() < criticalChance;
        // A critical blow doubles the damage, 10 becoming 20, and carries the flag along; force
        // and effect stay the same.
        victim->Hit(Damage(critical ? damage * CRITICAL_FACTOR : damage, position(), force, blowEffect, critical));
      }
      return;
    case ArenaAttack::Slam:
      if (!physics) return;
      for (Hittable* victim : Strike::InSphere(*physics, areaAttack, enemies())) {
        victim->Hit(Damage(damage, position(), force, blowEffect, false));
      }
      return;
    default:
      // The three ranged kinds end here. The shot goes to the target held now, which may differ
      // from the one the attack was started on.
      if (ArenaUnitController* enemy = target_.Get(); enemy && enemy->alive()) Shoot(*enemy);
      return;
  }
}

void ArenaUnitController::Shoot(ArenaUnitController& enemy) {
  Runtime& world = runtime();
  const glm::vec3 from = hand();
  // Aimed one unit above the enemy's position. Facing drops the height, so the rotation of the
  // projectile is level all the same.
  const glm::vec3 aim = enemy.position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::quat facing = Facing(aim - from);
  if (attack == ArenaAttack::Arrow) {
    if (Arrow* arrow = Mount::Instantiate<Arrow>(world, projectile, from, facing)) {
      arrow->targetsMask = enemies() | LayerBit(WALL_LAYER);  // walls stop arrows
      arrow->Init(damage);
    }
  } else if (attack == ArenaAttack::Missile) {
    if (Missile* missile = Mount::Instantiate<Missile>(world, projectile, from, facing)) {
      // The victim may be removed while the missile flies, so it is held weakly; the damage is
      // copied at launch.
      Weak<ArenaUnitController> victim = &enemy;
      const float value = damage;
      // Owned by this fighter: once it is dead its missile strikes nobody.
      missile->Init(&enemy, [victim, value](Missile& self) {
        if (self.removed()) return;
        ArenaUnitController* unit = victim.Get();
        // The distance is measured on arrival, so a victim 1.5 units or more from the missile
        // escapes. The missile is removed whether it struck or not.
        if (unit && unit->alive() && glm::distance(unit->position(), self.position()) < MISSILE_REACH) {
          unit->Hit(Damage(value, self.position(), 1.0f));
        }
        self.Remove();
      }, MISSILE_DELAY, this);
    }
  } else if (attack == ArenaAttack::Grenade) {
    if (Grenade* grenade = Mount::Instantiate<Grenade>(world, projectile, from, facing)) {
      const std::string zone = impact;
      const LayerMask mask = enemies();
      const float value = damage;
      // The callback captures copies and not the fighter, so the landing reads nothing from a
      // thrower that may be gone by then.
      grenade->Init(enemy.position(), [zone, mask, value](Grenade& self, const glm::vec3& point) {
        if (zone.empty()) return;
        if (auto* explosion = AreaEffect::Instantiate<ExplosionAreaEffect>(self.runtime(), zone, point, glm::quat(1, 0, 0, 0))) {
          explosion->targetsMask = mask;
          explosion->Init(nullptr, value);
        }
      }, this);
    }
  }
}

void ArenaUnitController::Hit(const Damage& blow) {
  if (!alive()) return;
  // Raised before the block roll, so the arena's hit count includes blocked blows, but none on a
  // dead fighter.
  onStruck.Raise(*this, blow);
  // The arena's own defensive roll; the rest is every unit's.
  const bool blocked = runtime().random().Value() < blockChance;
  ReceiveBlow(blow, blow.value, blocked);
}

// A plain loss of health: there is no block roll, and onStruck is not raised here, so the arena
// does not count it as a hit.
void ArenaUnitController::Hit(float value) { ReceiveInjury(value); }

void ArenaUnitController::AddEffect(const StatusEffectConfig& effect) {
  if (StatusEffectsController* controller = effects()) controller->AddEffect(effect);
}

void ArenaUnitController::Stun(bool value) {
  UnitController::Stun(value);
  if (UnitView* unitView = view()) unitView->Stun(value);
  if (value) {
    if (Movement* walker = movement()) walker->Stop();
    // The walker has been stopped, so the next run must order a new destination; Update does that
    // when running_ is false.
    running_ = false;
  }
}

void ArenaUnitController::Die() {
  if (StatusEffectsController* controller = effects()) controller->Release();
  if (UnitView* unitView = view()) unitView->Die();
  // A corpse neither stops arrows nor takes blows.
  std::vector<ColliderComponent*> colliders;
  node().GetComponents(colliders);
  for (ColliderComponent* collider : colliders) collider->SetEnabled(false);
  // Update counts this down once alive() is false.
  corpseTimer_ = corpseDelay;
  // The base comes last, so whatever it sets off finds the colliders disabled and the corpse timer
  // already set.
  UnitController::Die();
}

void ArenaUnitController::Release() {
  if (Movement* walker = movement()) walker->Release();
}

}  // namespace lf

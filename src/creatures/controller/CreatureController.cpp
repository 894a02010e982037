/*
 * Joins a creature's parts into one unit. Configure or SetConfig supplies its record, Awake finds
 * the parts on its node that were not set, and Init ties it to a room and starts them. Blows enter
 * through Hit, go to the base's ReceiveBlow and come back as OnHealthUpdated or Die. Parts may be
 * missing and are checked at each use, while config_ is filled by Awake at the latest, which is
 * why damage, title and loot read it unchecked.
 */
#include "creatures/controller/CreatureController.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "core/localization/Localizator.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/view/CreatureHealthBar.h"
#include "creatures/view/CreatureView.h"
#include "creatures/view/KnownFields.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/Room.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/LootDrop.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "units/movement/Movement.h"
#include "units/status/StatusEffectsController.h"
#include "units/unit_view/CorpseAnimation.h"

namespace lf {
namespace {

// The record of a creature whose kind the catalogue lacks: alive, harmless, worth nothing.
std::shared_ptr<const EnemyConfig> MissingConfig(const std::string& id) {
  auto config = std::make_shared<EnemyConfig>();
  config->id = id;
  config->loot.chance = 0.0f;
  return config;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void CreatureController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckKnownFields(f, {"config", "blockChance", "healthBarPrefab", "healthBarOffset", "creatureCollider"});
  blockChance = f.Float("blockChance", blockChance);
  if (blockChance < 0.0f || blockChance > 1.0f) f.FieldError("blockChance", "must lie in 0..1");
  healthBarPrefab = f.String("healthBarPrefab", healthBarPrefab);
  healthBarOffset = f.Vector3("healthBarOffset", healthBarOffset);
  configId = f.String("config", configId, Presence::Required);
  if (!configId.empty()) {
    JsonErrors errors;
    std::shared_ptr<const EnemiesConfig> catalogue = EnemiesConfig::Find(config.resources(), errors);
    const EnemyConfig* item = catalogue ? catalogue->GetItem(configId) : nullptr;
    if (item) {
      config_ = std::shared_ptr<const EnemyConfig>(catalogue, item);  // keeps the catalogue alive
    } else if (catalogue) {
      f.FieldError("config", "no enemy \"" + configId + "\" in creatures/Enemies.json");
    } else {
      f.FieldError("config", "the enemy catalogue does not load: " + errors.First());
    }
  }
  config.NodeReference("creatureCollider", [this](Node* node) {
    // A collider found on the referenced node takes precedence over the one on the creature's own
    // node, which Awake uses just to fill a gap.
    creatureCollider = node ? node->GetComponent<ColliderComponent>() : nullptr;
  });
}

void CreatureController::SetConfig(std::shared_ptr<const EnemyConfig> config) {
  // A null record becomes a placeholder carrying the present id, so configId keeps its value on
  // the next line.
  config_ = config ? std::move(config) : MissingConfig(configId);
  configId = config_->id;
}

void CreatureController::Awake() {
  if (!config_) config_ = MissingConfig(configId);
  Node& own = node();
  // Each lookup fills an empty slot and leaves a part that was set earlier alone, so Awake can run
  // again from Init.
  if (!view) view = own.GetComponent<CreatureView>();
  if (!behaviour) behaviour = own.GetComponent<CreatureBehaviour>();
  if (!movement) movement = own.GetComponent<Movement>();
  if (!effectsController) effectsController = own.GetComponent<StatusEffectsController>();
  if (!corpseAnimaiton) corpseAnimaiton = own.GetComponent<UnitAnimation>();
  if (!creatureCollider) creatureCollider = own.GetComponent<ColliderComponent>();
  // The view is shown and hidden by the creature itself; the base's blow steps only push.
  BindParts(movement.Get(), nullptr);
}

void CreatureController::Init(Room& room, bool withEffect) {
  if (!config_) Awake();
  // The room must be known before the behaviour starts: its Init initialises the actions, and some
  // of them ask at once for the room's spawn points or its hero.
  room_ = &room;
  BindParts(movement.Get(), nullptr);
  if (Movement* move = movement.Get()) {
    move->SetSpeed(config_->speed);
    move->Init();
  }
  if (CreatureBehaviour* decider = behaviour.Get()) decider->Init(*this);
  if (CreatureView* creatureView = view.Get()) creatureView->Init();
  if (StatusEffectsController* effects = effectsController.Get()) effects->Init(this);
  if (!healthBarPrefab.empty()) {
    healthBar_ = CreatureHealthBar::Instantiate(runtime(), healthBarPrefab, node());
    if (CreatureHealthBar* bar = healthBar_.Get()) {
      bar->offset = healthBarOffset;
      bar->SetPosition(position() + healthBarOffset);
      bar->Init(healthRate());
    }
  }
  if (withEffect) {
    if (CreatureView* creatureView = view.Get()) creatureView->Spawn();
  }
}

HeroController* CreatureController::hero() const {
  Room* home = room_.Get();
  Node* heroNode = home ? home->GetHero() : nullptr;
  if (!heroNode) return nullptr;
  // The component is looked up again when the room's hero node has changed or the remembered
  // component is gone; otherwise the cached one is returned.
  if (heroNode_.Get() != heroNode || !hero_) {
    heroNode_ = heroNode;
    hero_ = heroNode->GetComponent<HeroController>();
  }
  return hero_.Get();
}

// The full health from the record. It does not fall with blows; the loss is kept apart, as the
// injury that Die sets to 1.
float CreatureController::health() const { return config_ ? config_->health : 0.0f; }

bool CreatureController::targetable() const {
  // The collider's state is the answer, so a creature without a collider counts as untargetable
  // whatever SetTargetable was given.
  const ColliderComponent* collider = creatureCollider.Get();
  return collider && collider->enabled();
}

void CreatureController::SetTargetable(bool value) {
  UnitController::SetTargetable(value);
  if (ColliderComponent* collider = creatureCollider.Get()) collider->SetEnabled(value);
}

bool CreatureController::immobilize() const {
  if (!alive()) return true;
  const CreatureView* creatureView = view.Get();
  // Actions use this to hold still while the view plays an attack, a hit or an emotion. Without a
  // view, being dead is the one thing that immobilizes.
  return creatureView && (creatureView->isAttacking() || creatureView->isHitting() || creatureView->isEmotion());
}

std::string CreatureController::title() const {
  return Localizator::GetTextByTag(runtime(), config_->id + ".title");
}

void CreatureController::Aim(const glm::vec3& point) {
  if (Movement* move = movement.Get()) {
    move->Stop();
    move->Look(point);
  }
}

void CreatureController::Move(const glm::vec3& point) {
  if (Movement* move = movement.Get()) move->MoveTo(point);
}

void CreatureController::Stop() {
  if (Movement* move = movement.Get()) move->Stop();
}

void CreatureController::Defend(const glm::vec3& point) {
  Aim(point);
  if (CreatureView* creatureView = view.Get()) creatureView->Defend(true);
}

void CreatureController::Show(bool value) {
  if (CreatureView* creatureView = view.Get()) creatureView->SetVisible(value);
  if (CreatureHealthBar* bar = healthBar_.Get()) bar->node().SetActive(value);
}

float CreatureController::GetDamage(float multiplier) const {
  // Not rounded: a record damage of 5 with a multiplier of 1.5 gives 7.5.
  return static_cast<float>(config_->damage) * multiplier;
}

void CreatureController::Hit(const Damage& damage) {
  // Raised before any check, so listeners also hear of blocked and ignored blows and of blows on a
  // dead creature. The concussion of the default behaviour therefore restarts on a blocked blow
  // too.
  onHit.Raise(*this, damage);
  if (!alive()) return;
  // Tested before the block draw, so a malformed blow uses up no random number and does not reach
  // the view.
  if (!std::isfinite(damage.value) || !std::isfinite(damage.force) || !Finite(damage.point)) {
    ReceiveBlow(damage);  // logged and ignored
    return;
  }
  CreatureView* creatureView = view.Get();
  // One draw per blow, whatever the chance (seeded runs keep their sequence).
  if (runtime().random().Value() < blockChance) {
    if (creatureView) creatureView->Block();
    // Reached when the draw is strictly below blockChance: with 0.25 a draw of 0.2 blocks and 0.25
    // does not.
    ReceiveBlow(damage, damage.value, true);  // pushed by the unit direction
    return;
  }
  // The view reacts before the injury is applied, so a killing blow shows its hit first and Die
  // follows from ReceiveBlow. Negative damage is raised to 0 for the view alone; the base gets the
  // value as it came.
  if (creatureView) creatureView->Hit(std::max(damage.value, 0.0f), BlowDirection(damage), damage.critical);
  // The injury; a survivor is pushed by direction × force and the bar and onHealthUpdated follow
  // (OnHealthUpdated); otherwise Die(), which removes the bar. The blow's status effect is ignored:
  // a creature's AddEffect does nothing.
  ReceiveBlow(damage, damage.value, false);
}

void CreatureController::OnHealthUpdated() {
  // The bar is brought up to date first, so listeners told by the base find it already right.
  if (CreatureHealthBar* bar = healthBar_.Get()) bar->SetRate(healthRate());
  UnitController::OnHealthUpdated();
}

void CreatureController::RestoreHealth(float value) {
  UnitController::RestoreHealth(value);
  // The base gives no result back, so its conditions are repeated here to keep the view from
  // showing a heal that did not happen.
  if (!std::isfinite(value) || value < 0.0f || health() <= 0.0f) return;  // refused by the base
  if (CreatureView* creatureView = view.Get()) creatureView->Heal(value);
}

void CreatureController::RemoveHealthBar() {
  if (CreatureHealthBar* bar = healthBar_.Get()) bar->Remove();
  healthBar_ = nullptr;
}

void CreatureController::Die() {
  if (dead_) return;
  // Set before anything else, so a second call, even one made from within the steps below, cannot
  // drop loot or pay experience twice.
  dead_ = true;
  // Also covers a death that was ordered directly and not caused by a blow.
  SetInjury(1.0f);
  RemoveHealthBar();
  if (CreatureView* creatureView = view.Get()) creatureView->Die();
  if (StatusEffectsController* effects = effectsController.Get()) effects->Release();
  DropLoot();
  if (config_->exp > 0) {
    // Paid to the hero in the creature's room at this moment; with no hero there the experience is
    // lost.
    if (HeroController* target = hero()) target->AddExp(config_->exp);
  }
  if (UnitAnimation* corpse = corpseAnimaiton.Get()) {
    // The animation may end after the creature's object is gone, so the callback holds a weak
    // reference instead of this. Without a corpse animation nothing in this method removes the
    // body.
    Weak<CreatureController> self = this;
    corpse->Play([self] {
      if (CreatureController* creature = self.Get()) creature->Remove();
    });
  }
  UnitController::Die();
}

void CreatureController::DropLoot() {
  Room* home = room_.Get();
  if (!home) return;
  const Loot& loot = config_->loot;
  // Places are sought before the loot is drawn, so a room with no free spot takes no loot draw
  // from the random sequence.
  std::vector<glm::vec3> spots = LootSpots(*home, loot, position(), 0.0f);
  if (spots.empty()) {
    Log::Info(NO_PLACE_FOR_LOOT);
    return;
  }
  const std::vector<std::string> drawn = loot.Drop(runtime().random());
  if (drawn.empty()) return;
  LocationItems& list = LocationItems::Of(*home);
  PlaceLoot(*home, loot, drawn, std::move(spots), rotation(), [&list](Item& item) { list.AddItem(item, true); });
}

void CreatureController::Release() {
  if (Movement* move = movement.Get()) move->Release();
  // The behaviour must be released before the collider is disabled: the release of a running
  // action can make a living creature targetable again, as the dragon's landing does, and that
  // would switch the collider back on.
  if (CreatureBehaviour* decider = behaviour.Get()) decider->Release();
  if (ColliderComponent* collider = creatureCollider.Get()) collider->SetEnabled(false);
}

void CreatureController::Remove() {
  // A dead creature skips its own Release and goes straight to the base's removal.
  if (alive()) Release();
  UnitController::Remove();
}

void CreatureController::Update(float /*deltaTime*/) {
  CreatureView* creatureView = view.Get();
  const Movement* move = movement.Get();
  // The view is given the length of the actual velocity, not the configured speed, so a creature
  // that stands still reports 0.
  if (creatureView && move) creatureView->SetSpeed(glm::length(move->velocity()));
}

}  // namespace lf

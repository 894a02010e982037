/*
 * Runs the arena scene in one of three modes chosen in Start: the creature fight, the mechanisms
 * or the team fight. In the team fight each configured spawn has a slot that follows its fighter
 * through death and removal to a new instance, while the unit's events feed the counters and the
 * registry. Update counts down the respawns and the zone timer. In the other two modes the slots
 * stay empty, so nothing respawns and OpenZone finds no champion.
 */
#include "dev/arena/ArenaController.h"

#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "dev/arena/ArenaMechanisms.h"
#include "dev/arena/ArenaUnitController.h"
#include "dev/arena/CreatureArena.h"
#include "platform/log/Log.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "units/projectiles/AreaEffect.h"

namespace lf {

void ArenaController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  roomName = f.String("room", roomName);
  respawnDelay = f.Float("respawnDelay", respawnDelay);
  // A negative delay would read as "no respawn due" in the slot, and the fighter would stay away.
  if (respawnDelay < 0.0f) f.FieldError("respawnDelay", "must not be negative");
  zoneInterval = f.Float("zoneInterval", zoneInterval);
  // Update reloads its timer with this value, so 0 would call OpenZone on every frame.
  if (zoneInterval <= 0.0f) f.FieldError("zoneInterval", "must be above 0");
  f.Array("spawns", [&](const JsonReader& entry, std::size_t) {
    Spawn spawn;
    spawn.unit = entry.String("unit", "", Presence::Required);
    spawn.team = entry.IntIn("team", 0, 1, 0);
    spawn.position = entry.Vector3("position");
    spawn.champion = entry.Bool("champion", false);
    spawns.push_back(spawn);
  });
  creatureRoom = f.String("creatureRoom", creatureRoom);
  creatureCount = f.IntIn("creatureCount", 1, 40, creatureCount);
  f.Array("zones", [&](const JsonReader& entry, std::size_t) {
    Zone zone{entry.String("template", "", Presence::Required), entry.Float("damage", 0.0f)};
    if (zone.damage < 0.0f) entry.FieldError("damage", "must not be negative");
    zones.push_back(zone);
  });
}

void ArenaController::Start() {
  std::vector<std::string> kinds = runtime().settings().SceneOptions("--creature");
  if (!kinds.empty()) {
    StartCreatureFight(std::move(kinds));
    return;
  }
  if (Node* room = runtime().scene().FindNode(roomName)) {
    if (NavigationScene* navigation = runtime().Service<NavigationScene>()) {
      NavMeshBuildResult built = BuildNavMesh(*room, "Arena");
      if (built.navMesh) {
        navigation->SetNavMesh(std::move(built.navMesh));
      } else {
        Log::Error(built.error);
      }
    }
  }
  if (auto mechanism = runtime().settings().SceneOption("--mechanism")) {
    // The quest room mechanisms at work instead of the fighters.
    node().AddComponent<ArenaMechanisms>()->mechanism = *mechanism;
    return;
  }
  // Sized once and matched index for index with spawns; SpawnUnit and its removal handler find
  // their slot by that index.
  slots_ = std::vector<Slot>(spawns.size());
  for (std::size_t i = 0; i < spawns.size(); ++i) SpawnUnit(i);
}

void ArenaController::StartCreatureFight(std::vector<std::string> kinds) {
  // The hero against creatures in a room of the game: the fighters' room and its signs go.
  if (Node* room = runtime().scene().FindNode(roomName)) room->Destroy();
  if (Node* title = runtime().scene().FindNode("Title")) title->Destroy();
  CreatureArena* fight = node().AddComponent<CreatureArena>();
  fight->creatures = std::move(kinds);
  fight->roomTemplate = creatureRoom;
  fight->maxAlive = creatureCount;
  if (auto level = runtime().settings().SceneOption("--hero-level")) fight->heroLevel = std::atoi(level->c_str());
  if (auto action = runtime().settings().SceneOption("--action")) fight->action = *action;
  creatureFight_ = fight;
}

// Drops the previous fighter's subscriptions and stops the timer before anything can fail. A
// template without the right component therefore leaves the slot at -1, and it is not tried again.
void ArenaController::SpawnUnit(std::size_t index) {
  const Spawn& spawn = spawns[index];
  Slot& slot = slots_[index];
  slot.subscriptions.Clear();
  slot.respawn = -1.0f;
  // Each team faces the other across the middle of the room.
  const glm::quat facing = glm::angleAxis(glm::radians(spawn.team == 0 ? 0.0f : 180.0f), glm::vec3(0, 1, 0));
  Node* node = runtime().Instantiate(spawn.unit, spawn.position, facing);
  ArenaUnitController* unit = node ? node->GetComponent<ArenaUnitController>() : nullptr;
  if (!unit) {
    if (node) node->Destroy();
    Log::Error("Arena: template " + spawn.unit + " has no ArenaUnitController");
    return;
  }
  unit->SetTeam(spawn.team);
  unit->champion = spawn.champion;
  unit->SetArena(this);
  registry_.Add(unit);
  slot.unit = unit;
  slot.subscriptions.Add(unit->onDied.Subscribe([this](UnitController&) { ++deaths_; }));
  slot.subscriptions.Add(unit->onStruck.Subscribe([this](ArenaUnitController&, const Damage&) { ++hits_; }));
  // The delay runs from the removal, not from the death, so the time the corpse lies there comes
  // on top. Until then the fighter stays registered, and users of the registry must check alive().
  // The handler only sets the timer: SpawnUnit, which clears these very subscriptions, runs later
  // from Update.
  slot.subscriptions.Add(unit->onRemoved.Subscribe([this, index](UnitController& removed) {
    registry_.Remove(&removed);
    slots_[index].respawn = respawnDelay;
  }));
}

// Fighters that are dead but not yet being destroyed are still listed, which is why champion()
// tests alive() as well.
std::vector<ArenaUnitController*> ArenaController::units() const {
  std::vector<ArenaUnitController*> living;
  for (const Slot& slot : slots_) {
    if (ArenaUnitController* unit = slot.unit.Get(); unit && !unit->node().destroying()) living.push_back(unit);
  }
  return living;
}

ArenaUnitController* ArenaController::champion() const {
  for (ArenaUnitController* unit : units()) {
    if (unit->champion && unit->alive()) return unit;
  }
  return nullptr;
}

void ArenaController::OpenZone() {
  ArenaUnitController* hero = champion();
  if (!hero || zones.empty()) return;
  // With three zones the picks run 0, 1, 2, 0. The turn passes on even if the template cannot be
  // instantiated.
  const Zone& next = zones[nextZone_ % zones.size()];
  ++nextZone_;
  const glm::vec2 around = runtime().random().InsideUnitCircle();
  // The random offset lies in a circle of radius 1, so the zone opens at most 0.8 units from the
  // hero.
  const glm::vec3 where = hero->position() + glm::vec3(around.x, 0.0f, around.y) * 0.8f;
  if (auto* zone = AreaEffect::Instantiate<DamageAreaEffect>(runtime(), next.zone, where, glm::quat(1, 0, 0, 0))) {
    zone->Init(hero, next.damage);
    ++zonesOpened_;
  }
}

void ArenaController::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.respawn < 0.0f) continue;
    slot.respawn -= deltaTime;
    // SpawnUnit puts the slot back to -1, so it runs once per removal. A delay of 0 passes the
    // test above and respawns on the next count.
    if (slot.respawn <= 0.0f) SpawnUnit(i);
  }
  zoneTimer_ -= deltaTime;
  if (zoneTimer_ <= 0.0f) {
    // Restarted whether or not a zone opens: without a living champion that turn is skipped, not
    // made up later.
    zoneTimer_ = zoneInterval;
    OpenZone();
  }
}

void RegisterArenaComponents(ComponentRegistry& registry) {
  registry.Register<ArenaController>("ArenaController");
  registry.Register<ArenaUnitController>("ArenaUnitController");
}

}  // namespace lf

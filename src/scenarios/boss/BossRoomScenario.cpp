/*
 * Runs a boss room from the hero's arrival to the saved result. Init subscribes to onHeroSet,
 * which leads to SetUp; that restores or lays out the item, finds or builds the stage and hands
 * OnFightStart to the lever. OnFightStart spawns the boss, whose death leads to OnBossDied and
 * sets completed_. Release writes the items and completed_ into the room's record, from which a
 * later SetUp continues. SetUp tests config_ once; the fight is reached only through it, so later
 * steps use config_ untested.
 */
#include "scenarios/boss/BossRoomScenario.h"

#include <glm/geometric.hpp>

#include "creatures/controller/CreatureController.h"
#include "creatures/controller/CreatureSpawn.h"
#include "level/elements/Lever.h"
#include "level/elements/RoomElementGates.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "scenarios/boss/BossScenarioConfig.h"
#include "scenarios/boss/BossScenarioStage.h"
#include "scenarios/combat/ScenarioPlacement.h"

namespace lf {
namespace {

constexpr float LEVER_FROM_BOSS = 2.5f;  // metres between the boss spot and a placed lever
constexpr float LEVER_FROM_SPOT = 1.5f;  // metres kept from every other spot

float Squared(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

// The keys must stay the same as in ReadFields, or saved rooms lose their state.
void BossRoomScenario::BossScenarioData::WriteFields(Json& object) const {
  object["items"] = ToJson(items);
  object["completed"] = completed;
}

void BossRoomScenario::BossScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
  completed = object.Bool("completed");
}

RoomScenario* BossScenarioConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<BossRoomScenario>();
}

// Leaves normalClip alone, because FromLevel calls ReadBase on the configuration a kind's reader
// returns. A missing boss is reported, yet the configuration is still returned.
std::unique_ptr<RoomScenarioConfig> BossScenarioConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<BossScenarioConfig>();
  config->actionClip = reader.String("actionClip");
  config->closeClip = reader.String("closeClip");
  config->openClip = reader.String("openClip");
  config->item = reader.String("item");
  config->boss = reader.String("boss");
  if (config->boss.empty()) reader.FieldError("boss", "a boss room needs its boss's template");
  config->lever = reader.String("lever", config->lever);
  config->buildStage = reader.Bool("buildStage", config->buildStage);
  return config;
}

void BossRoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  // Null for another type of configuration, and SetUp then does nothing. The pointer does not own
  // the configuration, which must outlive this scenario.
  config_ = dynamic_cast<const BossScenarioConfig*>(&scenarioConfig);
  Track(room.onHeroSet.Subscribe([this](Location& location, Node&) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current);
  }));
}

Node* BossRoomScenario::boss() const {
  const CreatureController* creature = boss_.Get();
  return creature && creature->alive() ? &creature->node() : nullptr;
}

void BossRoomScenario::SetUp(Room& room) {
  if (!config_) return;
  // A record that reads well wins over the configured item even when its list is empty, so an item
  // taken earlier is not laid out again.
  if (const std::optional<BossScenarioData> saved = LoadRecord<BossScenarioData>()) {
    completed_ = saved->completed;
    LoadItems(room, saved->items);
  } else if (SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Chest, room.GetSpawnSpots())) {
    placement::AddItemAt(room, config_->item, *spot, false);
  } else {
    Log::Info("Item spot not found!");
  }

  BossScenarioStage* stage = FindOrBuildStage(room);
  scenarioStage_ = stage;
  if (!stage) return;
  // Gates and lever are initialised before the stage gets its first call, in a completed room too.
  if (RoomElementGates* gates = stage->gates.Get()) gates->Init();
  if (Lever* lever = stage->lever.Get()) lever->Init(room, [this] { OnFightStart(); });
  if (completed_) {
    stage->OnScenarioFinish();
    return;
  }
  stage->OnScenarioInit(*this);
}

BossScenarioStage* BossRoomScenario::FindOrBuildStage(Room& room) {
  if (BossScenarioStage* found = BossScenarioStage::Find(room.node())) return found;
  // With no stage SetUp stops early, so no lever is connected and the fight cannot start.
  if (!config_->buildStage) return nullptr;
  Node* node = room.scene().CreateNode("stage", &room.node());
  auto* stage = node->AddComponent<BossScenarioStage>();
  // A lever already in the room is preferred to a new one. Gates are looked for but not made, so
  // that field may stay empty.
  Lever* lever = room.node().GetComponentInChildren<Lever>(true);
  stage->lever = lever ? lever : MakeLever(room, *node);
  stage->gates = room.node().GetComponentInChildren<RoomElementGates>(true);
  // Comes last, once lever and gates are assigned.
  stage->Setup();
  return stage;
}

Lever* BossRoomScenario::MakeLever(Room& room, Node& stageNode) {
  const glm::vec3 place = LeverPlace(room);
  Node* node = room.scene().CreateNode("Lever", &stageNode);
  node->SetPosition(place);
  auto* lever = node->AddComponent<Lever>();
  // Set before SetUp calls the lever's Init.
  lever->prefab = config_->lever;
  if (SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Boss, room.GetSpawnSpots())) {
    const glm::vec3 toBoss = spot->position() - place;
    // The lever's forward points away from the boss, with height dropped to keep it level: a boss
    // straight along +z gives (0, 0, -1).
    if (glm::dot(toBoss, toBoss) > 1e-4f) lever->SetForward(-glm::normalize(glm::vec3(toBoss.x, 0.0f, toBoss.z)));
  }
  return lever;
}

glm::vec3 BossRoomScenario::LeverPlace(Room& room) {
  const std::vector<SpawnSpot*> spots = room.GetSpawnSpots();
  glm::vec3 anchor = room.position();
  for (const SpawnSpot* spot : spots) {
    // With several boss spots the last one counts; with none the room's position stays the anchor.
    if (spot->type == SpawnSpot::Type::Boss) anchor = spot->position();
  }
  std::vector<glm::vec3> candidates;
  for (const glm::vec3& point : room.GetSpawnPoints()) {
    if (Squared(point, anchor) < LEVER_FROM_BOSS * LEVER_FROM_BOSS) continue;
    bool clear = true;
    // Limits are squared, 6.25 for the anchor and 2.25 here: a point 3 m from the anchor passes
    // the first test with 9, but 1.4 m from a chest spot it fails this one with 1.96.
    for (const SpawnSpot* spot : spots) clear = clear && Squared(point, spot->position()) >= LEVER_FROM_SPOT * LEVER_FROM_SPOT;
    if (clear) candidates.push_back(point);
  }
  // This fallback place is not checked against the other spots.
  if (candidates.empty()) return anchor + glm::vec3(0.0f, 0.0f, -LEVER_FROM_BOSS);
  return placement::NearestPoint(candidates, anchor);
}

void BossRoomScenario::OnFightStart() {
  Room* room = room_.Get();
  BossScenarioStage* stage = scenarioStage_.Get();
  // Testing boss_ keeps a repeated lever call from spawning a second boss while one is held.
  if (!room || !stage || boss_) return;
  // The spot is looked for before the room shuts, so a room without one never locks the hero in.
  SpawnSpot* spot = room->GetSpawnSpot(SpawnSpot::Type::Boss, room->GetSpawnSpots());
  if (!spot) {
    Log::Info("Boss spot not found!");
    // Finishes the stage alone: completed_ stays false and onFinished is not raised, so the room
    // is not saved as won.
    stage->OnScenarioFinish();
    return;
  }
  stage->OnScenarioStart();
  CreatureController* creature = CreatureSpawn::Spawn(*room, config_->boss, spot->position(), spot->rotation(), true,
                                                      [this](CreatureController& made) {
    Track(made.onHealthUpdated.Subscribe([this](UnitController&, float rate) { OnUpdated(rate); }));
    Track(made.onDied.Subscribe([this](UnitController&) { OnBossDied(); }));
  });
  if (!creature) {
    // A boss that cannot be made must not keep the hero shut in.
    stage->OnScenarioFinish();
    return;
  }
  boss_ = creature;
  SetBackgroundTheme(config_->actionClip);
  PlaySoundEffect(config_->closeClip);
  // Raised after boss_ is set, so a listener asking for boss() can get the new creature.
  OnStarted();
}

void BossRoomScenario::OnBossDied() {
  SetBackgroundTheme(config_->normalClip);
  PlaySoundEffect(config_->openClip);
  if (BossScenarioStage* stage = scenarioStage_.Get()) stage->OnScenarioFinish();
  // Sets completed_, which the next Release saves.
  OnFinished();
}

// Takes the items as they lie now, so it must run while the room still exists. Leaving in
// mid-fight stores completed as false, and the next SetUp prepares the fight anew.
void BossRoomScenario::Release() {
  Room* room = room_.Get();
  if (!room) return;
  BossScenarioData data;
  data.items = GetItems(*room);
  data.completed = completed_;
  StoreRecord(data);
}

}  // namespace lf

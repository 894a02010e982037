/*
 * Fills a plain room with items and monsters when the hero is set in it, either from the saved
 * record or, when there is none, by a random layout. Both paths spawn monsters with Watch as the
 * callback, which counts them and follows their deaths. Release writes back what is left, so the
 * random layout is not repeated once a record exists.
 */
#include "scenarios/combat/DefaultRoomScenario.h"

#include "creatures/controller/CreatureController.h"
#include "creatures/controller/CreatureSpawn.h"
#include "level/rooms/Room.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/SpawnPoints.h"
#include "scenarios/combat/CombatScenarioConfigs.h"
#include "scenarios/combat/ScenarioPlacement.h"

namespace lf {

void DefaultRoomScenario::DefaultScenarioData::WriteFields(Json& object) const {
  object["items"] = ToJson(items);
  object["creatures"] = ToJson(creatures);
}

void DefaultRoomScenario::DefaultScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
  creatures = ReadElements(object, "creatures");
}

void DefaultRoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  // A configuration of another kind gives nullptr here, and SetUp then leaves the room alone.
  config_ = dynamic_cast<const DefaultScenarioConfig*>(&scenarioConfig);
  // The layout waits for the hero because his position is one of the obstacles monsters are kept
  // away from.
  Track(room.onHeroSet.Subscribe([this](Location& location, Node& hero) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current, hero);
  }));
}

void DefaultRoomScenario::SetUp(Room& room, Node& hero) {
  if (!config_) return;
  SetBackgroundTheme(config_->normalClip);
  if (Restore(room)) return;
  LayOut(room, hero);
}

// True means a record was found, even one with no monsters in it, so a cleared room stays cleared
// instead of being laid out again.
bool DefaultRoomScenario::Restore(Room& room) {
  const std::optional<DefaultScenarioData> loaded = LoadRecord<DefaultScenarioData>();
  if (!loaded) return false;
  const DefaultScenarioData& data = *loaded;
  LoadItems(room, data.items);
  for (const Data::Scenario::Element& saved : data.creatures) {
    const auto name = config_->FindCreatureByName(saved.name);
    // A monster whose template has left the configuration is dropped without stopping the rest.
    if (!name) continue;
    CreatureSpawn::Spawn(room, *name, saved.position, saved.rotation, false,
                         [this](CreatureController& creature) { Watch(creature); });
  }
  return true;
}

void DefaultRoomScenario::LayOut(Room& room, Node& hero) {
  Random& random = runtime().random();
  std::vector<SpawnSpot*> spots = room.GetSpawnSpots();
  std::vector<glm::vec3> obstacles;
  if (!config_->item.empty()) {
    if (SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Chest, spots)) {
      placement::AddItemAt(room, config_->item, *spot, false);
      // A used spot leaves the list so that the loot below cannot land on the reward.
      std::erase(spots, spot);
    }
  }
  if (!config_->loot.items.empty()) {
    const int n = config_->loot.count.random(random);
    // Each pass uses up one spot, so a room with 2 free spots gets at most 2 pieces of loot even
    // if 5 were drawn.
    for (int i = 0; i < n && !spots.empty(); ++i) {
      SpawnSpot* spot = spots[static_cast<std::size_t>(random.Range(0, static_cast<int>(spots.size())))];
      // Only an item that was really made becomes an obstacle for monsters; the spot is used up
      // either way.
      if (Item* item = placement::AddItemAt(room, config_->loot.randomItem(random), *spot, false)) {
        obstacles.push_back(item->position());
      }
      std::erase(spots, spot);
    }
  }
  std::vector<glm::vec3> points = room.GetSpawnPoints();
  if (points.empty() || config_->packs.empty()) return;
  obstacles.push_back(hero.position());
  const ScenarioCreatures& pack =
      config_->packs[static_cast<std::size_t>(random.Range(0, static_cast<int>(config_->packs.size())))];
  if (pack.list.empty()) {
    Log::Info("Creatues not found.");
    return;
  }
  const int n = pack.count.random(random);
  // Names are drawn from the pool without putting them back, and the pool is refilled when empty.
  // With a list of 3 names and n = 5, the first three monsters use each entry once and the last
  // two come from a fresh pool.
  std::vector<std::string> pool = pack.list;
  for (int i = 0; i < n; ++i) {
    const std::optional<glm::vec3> point = FindOptimalSpawnPoint(points, obstacles, pack.range, random);
    // No suitable point is left, so the room simply gets fewer monsters than were drawn.
    if (!point) break;
    if (pool.empty()) pool = pack.list;
    const std::size_t index = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
    CreatureSpawn::Spawn(room, pool[index], *point, room.GetOptimalRotation(*point), false,
                         [this](CreatureController& creature) { Watch(creature); });
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    // The point is both removed from the candidates and added to the obstacles, so later monsters
    // neither reuse it nor ignore it when spacing is judged.
    if (auto it = std::find(points.begin(), points.end(), *point); it != points.end()) points.erase(it);
    obstacles.push_back(*point);
  }
}

// Each monster must pass through here exactly once, since the count drops by one for each death.
void DefaultRoomScenario::Watch(UnitController& creature) {
  ++creaturesCount_;
  Track(creature.onDied.Subscribe([this](UnitController&) { OnCreatureDied(); }));
}

void DefaultRoomScenario::OnCreatureDied() {
  if (--creaturesCount_ == 0 && config_) SetBackgroundTheme(config_->normalClip);
}

void DefaultRoomScenario::Release() {
  Room* room = room_.Get();
  if (!room) return;
  DefaultScenarioData data;
  data.items = GetItems(*room);
  // Dead monsters are skipped by SaveCreatures, so they do not return on the next visit.
  data.creatures = placement::SaveCreatures(*room);
  StoreRecord(data);
}

}  // namespace lf

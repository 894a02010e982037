/*
 * Runs a combat room with two modes that share one list of living monsters. Once the hero is set,
 * the room is restored or laid out, and from then on FixedUpdate drives it: in the default mode a
 * cooldown tops the monsters up to a maximum, and in the waves mode a second timer calls NextWave.
 * A triggered trap switches to the waves, and the death of the last monster arms the timer for the
 * next one. When the waves run out, the default mode resumes. Release stores monsters, points,
 * time and trap, but not the progress of the waves.
 */
#include "scenarios/combat/UniversalRoomScenario.h"

#include <algorithm>

#include "core/data/SaveJson.h"
#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/controller/CreatureSpawn.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "loot/world/Item.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/SpawnPoints.h"
#include "scenarios/combat/CombatScenarioConfigs.h"
#include "scenarios/combat/ScenarioPlacement.h"
#include "scenarios/combat/WavesScenarioStage.h"
#include "scenarios/triggers/TrapScenarioTrigger.h"

namespace lf {

void UniversalRoomScenario::UniversalScenarioData::WriteFields(Json& object) const {
  object["items"] = ToJson(items);
  object["creatures"] = ToJson(creatures);
  Json points = Json::array();
  for (const glm::vec3& point : spawnPoints) points.push_back(json::FromVector(point));
  object["spawnPoints"] = std::move(points);
  object["time"] = json::FromFloat(time);
  // The trap state is saved as a plain number, so reordering the enum would change the meaning of
  // existing records.
  object["trap"] = static_cast<int>(trap);
  object["trapLocation"] = json::FromVector(trapLocation);
}

void UniversalRoomScenario::UniversalScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
  creatures = ReadElements(object, "creatures");
  // Points are appended below, so old ones must go first or a second read would double them.
  spawnPoints.clear();
  object.Array("spawnPoints", [&](const JsonReader& point, std::size_t) { spawnPoints.push_back(point.AsVector3()); });
  time = object.Float("time");
  trap = static_cast<Trap>(object.IntIn("trap", 0, 2, 0));
  trapLocation = savejson::Vector(object, "trapLocation");
}

void UniversalRoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  config_ = dynamic_cast<const UniversalScenarioConfig*>(&scenarioConfig);
  Track(room.onHeroSet.Subscribe([this](Location& location, Node&) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current);
  }));
}

WavesScenarioStage& UniversalRoomScenario::SetupWaves() {
  WavesScenarioStage& stage = WavesScenarioStage::FindOrCreate(node());
  stage.Setup();
  return stage;
}

void UniversalRoomScenario::SetUp(Room& room) {
  if (!config_) return;
  // Starts from the room's full set of points; LayOut then thins it out, while Restore replaces it
  // with the saved set.
  spawnPoints_ = room.GetSpawnPoints();
  obstacles_.clear();
  // Without buildStage this may be nullptr, and StartWaves then refuses to start.
  scenarioStage_ = config_->buildStage ? &WavesScenarioStage::FindOrCreate(room.node())
                                       : WavesScenarioStage::Find(room.node());
  if (!Restore(room)) LayOut(room);
  // Set last, because FixedUpdate does nothing until the monsters, points and timer are ready.
  setUp_ = true;
}

void UniversalRoomScenario::LayOut(Room& room) {
  Random& random = runtime().random();
  std::vector<SpawnSpot*> spots = room.GetSpawnSpots();
  const float range = config_->waves.spawnRange;
  if (!config_->item.empty() && random.Value() < config_->itemChance) {
    if (SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Chest, spots)) {
      placement::AddItemAt(room, config_->item, *spot, false);
      std::erase(spots, spot);
      // The thinned list is also what Release saves, so points given up for items stay unused on
      // later visits.
      RemoveOverlayPoints(spawnPoints_, spot->position(), range);
    }
  }
  if (!config_->loot.items.empty()) {
    const int n = config_->loot.count.random(random);
    for (int i = 0; i < n && !spots.empty(); ++i) {
      SpawnSpot* spot = spots[static_cast<std::size_t>(random.Range(0, static_cast<int>(spots.size())))];
      placement::AddItemAt(room, config_->loot.randomItem(random), *spot, false);
      std::erase(spots, spot);
      RemoveOverlayPoints(spawnPoints_, spot->position(), range);
    }
  }
  if (random.Value() < config_->trapChance && !config_->trapTrigger.empty()) {
    glm::vec3 location;
    if (room.GetTrapLocation(location)) PlaceTrap(room, location, false);
  }
  const int n = config_->enemyCount.random(random);
  for (int i = 0; i < n; ++i) {
    // Stops at the first failure to find a point. Each call counts the monsters already placed as
    // obstacles, so further tries in the same layout would face the same crowding.
    if (!AutoRespawnCreature(false)) break;
  }
  timer_ = config_->respawnCooldown.random(random);
}

bool UniversalRoomScenario::Restore(Room& room) {
  const std::optional<UniversalScenarioData> saved = LoadRecord<UniversalScenarioData>();
  if (!saved) return false;
  LoadItems(room, saved->items);
  for (const Data::Scenario::Element& element : saved->creatures) {
    const std::optional<std::string> name = config_->waves.FindCreatureByName(element.name);
    if (!name) continue;
    CreatureSpawn::Spawn(room, *name, element.position, element.rotation, false,
                         [this](CreatureController& creature) { Watch(creature); });
  }
  if (saved->trap != UniversalScenarioData::Trap::None && !config_->trapTrigger.empty()) {
    PlaceTrap(room, saved->trapLocation, saved->trap == UniversalScenarioData::Trap::Activated);
  }
  // Must come before the catching up, which picks its spawn points from this list.
  spawnPoints_ = saved->spawnPoints;

  // Catching up: the respawns that would have come while the hero was away.
  Random& random = runtime().random();
  // A room without a dungeon has no clock to compare with, so the elapsed time becomes 0 and no
  // respawn is made up for.
  float elapsed = (room.dungeon() ? room.dungeon()->time() : saved->time) - saved->time;
  float r = 0.0f;
  const int most = config_->enemyCount.max;
  // Each pass draws a cooldown and, if it fits in the time left, spends it on one respawn. With a
  // fixed cooldown of 5 and 12 elapsed, two monsters come back, 2 is left over, and the timer
  // starts at 5 - 2 = 3.
  while (true) {
    r = config_->respawnCooldown.random(random);
    if (elapsed <= r || static_cast<int>(creatures_.size()) >= most) break;
    if (!AutoRespawnCreature(false)) {
      // With no free point the waiting time is forfeited, so the timer starts with a full
      // cooldown.
      elapsed = 0.0f;
      break;
    }
    elapsed -= r;
  }
  // If the loop stopped because the room is full, this can be negative; the first FixedUpdate in
  // the default mode then makes its check at once and draws a new cooldown.
  timer_ = r - elapsed;
  return true;
}

void UniversalRoomScenario::PlaceTrap(Room& room, const glm::vec3& location, bool activated) {
  Node* made = runtime().Instantiate(config_->trapTrigger, location, glm::quat(1, 0, 0, 0), &room.node());
  if (!made) return;
  auto* trap = made->GetComponent<TrapScenarioTrigger>();
  if (!trap) {
    Log::Error("Template " + config_->trapTrigger + " has no TrapScenarioTrigger");
    // The node was already placed in the room, so it is removed again rather than left there as a
    // trap that cannot fire.
    made->Destroy();
    return;
  }
  trap->SetPosition(location);
  trap->Init(room, [this] { OnTrapTriggered(); });
  trap->Setup(activated);
  trapTrigger_ = trap;
}

// Rebuilds the obstacles from the hero and the living monsters each time, since they have moved
// since the last spawn. The result tells only whether a point was found.
bool UniversalRoomScenario::AutoRespawnCreature(bool withEffect) {
  obstacles_.clear();
  if (const Node* hero = heroNode()) obstacles_.push_back(hero->position());
  for (const Weak<CreatureController>& creature : creatures_) {
    if (const CreatureController* c = creature.Get()) obstacles_.push_back(c->position());
  }
  const std::optional<glm::vec3> point =
      FindOptimalSpawnPoint(spawnPoints_, obstacles_, config_->waves.spawnRange, runtime().random());
  if (!point) return false;
  SpawnCreature(*point, withEffect);
  return true;
}

CreatureController* UniversalRoomScenario::SpawnCreature(const glm::vec3& point, bool withEffect) {
  Room* room = room_.Get();
  const std::optional<std::string> name = config_->waves.GetRandomCreature(runtime().random());
  if (!room || !name) return nullptr;
  return CreatureSpawn::Spawn(*room, *name, point, room->GetOptimalRotation(point), withEffect,
                              [this](CreatureController& creature) { Watch(creature); });
}

// Every spawn path passes this as the callback, so creatures_ is filled here and nowhere else; the
// size checks in the spawning loops rely on that.
void UniversalRoomScenario::Watch(CreatureController& creature) {
  creatures_.emplace_back(&creature);
  Track(creature.onDied.Subscribe([this](UnitController& unit) { OnCreatureDied(unit); }));
}

void UniversalRoomScenario::FixedUpdate(float fixedDeltaTime) {
  if (!setUp_ || !config_) return;
  if (stage_ == Stage::Waves) {
    // Zero or less means no wave is due: the current monsters must die before the timer is armed
    // again.
    if (waveTimer_ > 0.0f) {
      waveTimer_ -= fixedDeltaTime;
      if (waveTimer_ <= 0.0f) NextWave();
    }
    // Leaving here freezes the respawn timer during the waves; it goes on from the same value
    // afterwards.
    return;
  }
  timer_ -= fixedDeltaTime;
  if (timer_ > 0.0f) return;
  // Monsters whose nodes are gone without a death event must not count towards the maximum.
  std::erase_if(creatures_, [](const Weak<CreatureController>& c) { return !c; });
  if (static_cast<int>(creatures_.size()) < config_->enemyCount.max) AutoRespawnCreature(true);
  // The cooldown restarts even when the room was full or had no free point, so a freed place is
  // filled at the next expiry, not at once.
  timer_ = config_->respawnCooldown.random(runtime().random());
}

void UniversalRoomScenario::OnCreatureDied(UnitController& unit) {
  std::erase_if(creatures_, [&](const Weak<CreatureController>& c) { return !c || c.Get() == &unit; });
  // The tiny minimum is needed because FixedUpdate treats a timer of 0 as not armed; with a
  // configured delay of 0 the next wave would never come.
  if (stage_ == Stage::Waves && creatures_.empty()) waveTimer_ = std::max(config_->waves.waveDelay, 1e-6f);
}

void UniversalRoomScenario::OnTrapTriggered() {
  StartWaves();
  onTrapTriggered.Raise(*this);
}

void UniversalRoomScenario::StartWaves() {
  WavesScenarioStage* stage = scenarioStage_.Get();
  if (!stage) {
    Log::Info("Not waves stage in the room!");
    // Without a stage the waves cannot run, so the trap is taken away and the room stays in its
    // default mode.
    if (TrapScenarioTrigger* trap = trapTrigger_.Get()) trap->Remove();
    trapTrigger_ = nullptr;
    return;
  }
  stage->OnScenarioStart();
  stage_ = Stage::Waves;
  waveIndex_ = 0;
  SetBackgroundTheme(config_->waves.actionClip);
  PlaySoundEffect(config_->waves.wavesStartedSound);
  std::erase_if(creatures_, [](const Weak<CreatureController>& c) { return !c; });
  // In an empty room no death will arm the timer, so it is armed here. Otherwise the monsters
  // already present are set on the hero, and the first wave waits until they are dead.
  if (creatures_.empty()) {
    waveTimer_ = std::max(config_->waves.waveDelay, 1e-6f);
    return;
  }
  for (const Weak<CreatureController>& creature : creatures_) {
    if (CreatureController* c = creature.Get(); c && c->behaviour) c->behaviour->Aggro(c->hero());
  }
}

// Called once per wave and once more to finish. With waves {3, 5} the first two calls bring 3 and
// 5 monsters, and the third, after one more delay, ends the waves.
void UniversalRoomScenario::NextWave() {
  const std::vector<int>& waves = config_->waves.waves;
  if (waveIndex_ >= static_cast<int>(waves.size())) {
    // Back in the default mode FixedUpdate resumes the ordinary respawns, so a finished room does
    // not stay empty.
    stage_ = Stage::Default;
    SetBackgroundTheme(config_->normalClip);
    PlaySoundEffect(config_->waves.wavesFinishedSound);
    if (WavesScenarioStage* stage = scenarioStage_.Get()) stage->OnScenarioFinish();
    OnFinished();
    return;
  }
  PlaySoundEffect(config_->waves.newWaveSound);
  obstacles_.clear();
  if (const Node* hero = heroNode()) obstacles_.push_back(hero->position());
  const int wanted = waves[static_cast<std::size_t>(waveIndex_)];
  // The wave size is a target for the living total, not a number to add, and the list grows
  // through Watch as monsters spawn.
  while (static_cast<int>(creatures_.size()) < wanted) {
    const std::optional<glm::vec3> point =
        FindOptimalSpawnPoint(spawnPoints_, obstacles_, config_->waves.spawnRange, runtime().random());
    if (!point) break;
    CreatureController* creature = SpawnCreature(*point, true);
    // No monster was made, so the list did not grow; without this exit the loop could keep trying
    // for nothing.
    if (!creature) break;
    if (creature->behaviour) creature->behaviour->Aggro(creature->hero());
    // Unlike in AutoRespawnCreature, the obstacles are gathered once per wave, so each new monster
    // has to be added by hand.
    obstacles_.push_back(*point);
  }
  ++waveIndex_;
  // A wave that placed nobody, such as a size of 0 or a room with no free point, has no deaths to
  // wait for, so the next wave is scheduled right away.
  if (creatures_.empty()) waveTimer_ = std::max(config_->waves.waveDelay, 1e-6f);
}

void UniversalRoomScenario::Release() {
  Room* room = room_.Get();
  if (!room) return;
  UniversalScenarioData data;
  data.items = GetItems(*room);
  data.creatures = placement::SaveCreatures(*room);
  data.spawnPoints = spawnPoints_;
  // This time is what Restore subtracts from the dungeon's clock to learn how long the hero was
  // away.
  data.time = room->dungeon() ? room->dungeon()->time() : 0.0f;
  // A trap that is gone leaves the record's trap fields at their defaults.
  if (const TrapScenarioTrigger* trap = trapTrigger_.Get()) {
    data.trap = trap->activated() ? UniversalScenarioData::Trap::Activated : UniversalScenarioData::Trap::Initiated;
    data.trapLocation = trap->position();
  }
  StoreRecord(data);
}

}  // namespace lf

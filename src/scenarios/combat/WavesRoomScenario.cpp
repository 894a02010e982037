/*
 * Runs the room's fight from the hero's arrival to the reward. When the hero is set, SetUp
 * restores the saved items and, unless the room is already completed, prepares the stage, a hidden
 * reward and the trigger whose callback starts the fight. From then on one countdown, timer_,
 * moves things along: FixedUpdate runs it down, NextWave sends a wave or finishes when it ends,
 * and the death of the last living monster winds it up again. The wave index and the monsters are
 * not stored by Release.
 */
#include "scenarios/combat/WavesRoomScenario.h"

#include <algorithm>

#include "creatures/controller/CreatureBehaviour.h"
#include "creatures/controller/CreatureController.h"
#include "creatures/controller/CreatureSpawn.h"
#include "level/rooms/Room.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "scenarios/base/SpawnPoints.h"
#include "scenarios/combat/CombatScenarioConfigs.h"
#include "scenarios/combat/ScenarioPlacement.h"
#include "scenarios/combat/WavesScenarioStage.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

void WavesRoomScenario::WavesScenarioData::WriteFields(Json& object) const {
  object["items"] = ToJson(items);
  object["completed"] = completed;
}

void WavesRoomScenario::WavesScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
  completed = object.Bool("completed");
}

void WavesRoomScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  // The cast gives null for a configuration of another type; SetUp then returns at once and the
  // room stays idle.
  config_ = dynamic_cast<const WavesScenarioConfig*>(&scenarioConfig);
  Track(room.onHeroSet.Subscribe([this](Location& location, Node&) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current);
  }));
}

void WavesRoomScenario::SetUp(Room& room) {
  if (!config_) return;
  spawnPoints_ = room.GetSpawnPoints();
  obstacles_.clear();
  scenarioStage_ = config_->buildStage ? &WavesScenarioStage::FindOrCreate(room.node())
                                       : WavesScenarioStage::Find(room.node());
  if (const std::optional<WavesScenarioData> saved = LoadRecord<WavesScenarioData>()) {
    LoadItems(room, saved->items);
    if (saved->completed) {
      // Finishing here, before a trigger has been prepared, keeps a completed room from sending
      // its waves again. A record that is not completed only restores the items and goes on to
      // prepare the fight from its start.
      OnFinished();
      return;
    }
  }
  WavesScenarioStage* stage = scenarioStage_.Get();
  // This has to come before the trigger is prepared, because PrepareTrigger uses the stage without
  // testing it.
  if (!stage) return;
  stage->OnScenarioInit(*this);
  PrepareReward(room);
  PrepareTrigger(room);
}

void WavesRoomScenario::PrepareReward(Room& room) {
  if (config_->item.empty()) return;
  // A missing spot, maker or item costs only the reward: scenarioItem_ stays empty and NextWave
  // finishes the room without it.
  SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Item, room.GetSpawnSpots());
  if (!spot) {
    Log::Info("Item spot not found!");
    return;
  }
  WorldItems* maker = WorldItems::Find(runtime());
  Item* item = maker ? maker->Instantiate(config_->item, spot->position(), spot->rotation(), &spot->node()) : nullptr;
  if (!item) return;
  // Kept out of sight and out of the room's items until the waves are over.
  item->node().SetActive(false);
  scenarioItem_ = item;
}

void WavesRoomScenario::PrepareTrigger(Room& room) {
  WavesScenarioStage* stage = scenarioStage_.Get();
  ScenarioTrigger* trigger = stage->node().GetComponentInChildren<ScenarioTrigger>(true);
  if (!trigger && !config_->trigger.empty()) {
    // Room templates carry no trigger of their own: the configured one goes where the hero will
    // cross the room, on the walkable point nearest its centre.
    const glm::vec3 place = placement::NearestPoint(room.GetSpawnPoints(), room.position());
    if (Node* made = runtime().Instantiate(config_->trigger, place, glm::quat(1, 0, 0, 0), &stage->node())) {
      trigger = made->GetComponent<ScenarioTrigger>();
      if (!trigger) {
        Log::Error("Template " + config_->trigger + " has no scenario trigger");
        made->Destroy();
      }
    }
  }
  // Without a trigger the room stays quiet, since nothing else calls OnWavesStarted.
  if (!trigger) return;
  trigger_ = trigger;
  trigger->Init(room, [this] { OnWavesStarted(); });
}

void WavesRoomScenario::OnWavesStarted() {
  if (WavesScenarioStage* stage = scenarioStage_.Get()) stage->OnScenarioStart();
  SetBackgroundTheme(config_->waves.actionClip);
  PlaySoundEffect(config_->waves.wavesStartedSound);
  // Expired references are dropped first, so that the test for emptiness counts only monsters that
  // still exist.
  std::erase_if(creatures_, [](const Weak<CreatureController>& c) { return !c; });
  if (creatures_.empty()) {
    timer_ = config_->waves.waveDelay;
    // A delay of 0 still starts the first wave on the next step.
    if (timer_ <= 0.0f) timer_ = 1e-6f;
    return;
  }
  // With monsters already standing no countdown starts here; they are set on the hero, and the
  // death of the last one starts it in OnCreatureDied.
  for (const Weak<CreatureController>& creature : creatures_) {
    if (CreatureController* c = creature.Get(); c && c->behaviour) c->behaviour->Aggro(c->hero());
  }
}

void WavesRoomScenario::FixedUpdate(float fixedDeltaTime) {
  // Zero or less means that no countdown is running. Only the step that crosses zero reaches
  // NextWave, so it is called once per countdown: with 0.05 left and steps of 0.02, on the third
  // step.
  if (timer_ <= 0.0f) return;
  timer_ -= fixedDeltaTime;
  if (timer_ <= 0.0f) NextWave();
}

void WavesRoomScenario::NextWave() {
  Room* room = room_.Get();
  if (!room || !config_) return;
  const std::vector<int>& waves = config_->waves.waves;
  // waveIndex_ counts the waves already sent, so reaching the size of the list means that the last
  // one is over. With waves {2, 3} the calls see 0, 1 and 2: two monsters wanted, then three, then
  // the finish. An empty list finishes on the first call.
  if (waveIndex_ >= static_cast<int>(waves.size())) {
    if (Item* item = scenarioItem_.Get()) {
      item->node().SetActive(true);
      LocationItems::Of(*room).AddItem(*item, true);
    }
    scenarioItem_ = nullptr;
    SetBackgroundTheme(config_->normalClip);
    PlaySoundEffect(config_->waves.wavesFinishedSound);
    if (WavesScenarioStage* stage = scenarioStage_.Get()) stage->OnScenarioFinish();
    OnFinished();
    return;
  }
  PlaySoundEffect(config_->waves.newWaveSound);
  // The obstacles are gathered afresh for each wave: the hero's present position, then each point
  // as it is used, so that the next search takes both into account.
  obstacles_.clear();
  if (const Node* hero = heroNode()) obstacles_.push_back(hero->position());
  const int wanted = waves[static_cast<std::size_t>(waveIndex_)];
  // creatures_ grows inside the callback of SpawnCreature, which is what ends this loop. If no
  // point or no monster can be had, a break leaves the wave smaller than wanted.
  while (static_cast<int>(creatures_.size()) < wanted) {
    const std::optional<glm::vec3> point =
        FindOptimalSpawnPoint(spawnPoints_, obstacles_, config_->waves.spawnRange, runtime().random());
    if (!point) break;
    CreatureController* creature = SpawnCreature(*point);
    if (!creature) break;
    if (creature->behaviour) creature->behaviour->Aggro(creature->hero());
    obstacles_.push_back(*point);
  }
  // Counted even when the wave came up short, so a wave that cannot be placed is passed over after
  // a pause and not tried again without end.
  ++waveIndex_;
  // A wave that could place nobody would leave the room waiting for a death that never comes.
  if (creatures_.empty()) timer_ = std::max(config_->waves.waveDelay, 1e-6f);
}

CreatureController* WavesRoomScenario::SpawnCreature(const glm::vec3& point) {
  Room* room = room_.Get();
  const std::optional<std::string> name = config_->waves.GetRandomCreature(runtime().random());
  if (!room || !name) return nullptr;
  CreatureController* made = CreatureSpawn::Spawn(*room, *name, point, room->GetOptimalRotation(point), true,
                                                  [this](CreatureController& creature) {
    // The list and the death subscription are both filled in here, so the caller has only to set
    // the monster on the hero and note its point.
    creatures_.emplace_back(&creature);
    Track(creature.onDied.Subscribe([this](UnitController& unit) { OnCreatureDied(unit); }));
  });
  return made;
}

void WavesRoomScenario::OnCreatureDied(UnitController& unit) {
  // The dying monster may still be reachable through its weak reference, so it is matched by
  // address as well as by expiry; otherwise it could be counted as alive and hold up the next
  // wave.
  std::erase_if(creatures_, [&](const Weak<CreatureController>& c) { return !c || c.Get() == &unit; });
  if (creatures_.empty()) timer_ = std::max(config_->waves.waveDelay, 1e-6f);
}

void WavesRoomScenario::Release() {
  Room* room = room_.Get();
  if (!room) return;
  WavesScenarioData data;
  data.items = GetItems(*room);
  data.completed = completed_;
  StoreRecord(data);
}

}  // namespace lf

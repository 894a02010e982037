/*
 * Turns JSON entries of a floor configuration into typed scenario settings and, for a given room,
 * attaches the matching scenario component to the room's node. The new component gets no settings
 * here; they reach it through Init. The name lookups serve restoring: a saved monster is brought
 * back only if its template name is still in the configuration.
 */
#include "scenarios/combat/CombatScenarioConfigs.h"

#include "level/rooms/Room.h"
#include "platform/random/Random.h"
#include "scenarios/combat/DefaultRoomScenario.h"
#include "scenarios/combat/UniversalRoomScenario.h"
#include "scenarios/combat/WavesRoomScenario.h"

namespace lf {
namespace {

// Returns a copy of the match, so the result does not depend on the list staying alive; a linear
// scan with exact comparison.
std::optional<std::string> FindName(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& entry : names) {
    if (entry == name) return entry;
  }
  return std::nullopt;
}

}  // namespace

RoomScenario* DefaultScenarioConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<DefaultRoomScenario>();
}

// Searches all the packs, not just the one chosen for a room, because the saved record does not
// say which pack its monsters came from.
std::optional<std::string> DefaultScenarioConfig::FindCreatureByName(const std::string& name) const {
  for (const ScenarioCreatures& pack : packs) {
    if (auto found = pack.FindCreatureByName(name)) return found;
  }
  return std::nullopt;
}

std::unique_ptr<RoomScenarioConfig> DefaultScenarioConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<DefaultScenarioConfig>();
  config->actionClip = reader.String("actionClip");
  config->item = reader.String("item");
  reader.Array("packs", [&](const JsonReader& pack, std::size_t) { config->packs.push_back(ScenarioCreatures::Read(pack)); });
  config->loot = ScenarioLoot::Read(reader.Object("loot"));
  return config;
}

std::optional<std::string> WavesSettings::GetRandomCreature(Random& random) const {
  if (creatures.empty()) return std::nullopt;
  // The upper bound has to be exclusive: with three names the index runs from 0 to 2. The empty
  // list is turned away first, as it has no valid index.
  return creatures[static_cast<std::size_t>(random.Range(0, static_cast<int>(creatures.size())))];
}

std::optional<std::string> WavesSettings::FindCreatureByName(const std::string& name) const {
  return FindName(creatures, name);
}

void WavesSettings::Read(const JsonReader& reader) {
  actionClip = reader.String("actionClip");
  newWaveSound = reader.String("newWaveSound");
  wavesStartedSound = reader.String("wavesStartedSound");
  wavesFinishedSound = reader.String("wavesFinishedSound");
  creatures = scenarioread::Names(reader, "creatures");
  waves = scenarioread::Ints(reader, "waves", 0);
  // The member's current value is handed over as the default, so the initialisers in the header
  // are the one place where defaults are set.
  waveDelay = scenarioread::FloatIn(reader, "waveDelay", waveDelay, 0.0f, 600.0f);
  spawnRange = scenarioread::FloatIn(reader, "spawnRange", spawnRange, 0.0f, 100.0f);
}

RoomScenario* WavesScenarioConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<WavesRoomScenario>();
}

std::unique_ptr<RoomScenarioConfig> WavesScenarioConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<WavesScenarioConfig>();
  config->waves.Read(reader);
  config->item = reader.String("item");
  config->trigger = reader.String("trigger");
  config->buildStage = reader.Bool("buildStage", config->buildStage);
  return config;
}

RoomScenario* UniversalScenarioConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<UniversalRoomScenario>();
}

std::unique_ptr<RoomScenarioConfig> UniversalScenarioConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<UniversalScenarioConfig>();
  config->waves.Read(reader);
  config->item = reader.String("item");
  config->itemChance = scenarioread::FloatIn(reader, "itemChance", config->itemChance, 0.0f, 1.0f);
  config->enemyCount = scenarioread::IntRange(reader, "enemyCount", config->enemyCount);
  // The lower limit of 0.01 matters to the catch-up loop in UniversalRoomScenario::Restore, which
  // subtracts a drawn cooldown on each pass; with a cooldown of zero the elapsed time would never
  // shrink.
  config->respawnCooldown = scenarioread::FloatRange(reader, "respawnCooldown", config->respawnCooldown, 0.01f);
  config->trapTrigger = reader.String("trapTrigger");
  config->trapChance = scenarioread::FloatIn(reader, "trapChance", config->trapChance, 0.0f, 1.0f);
  config->loot = ScenarioLoot::Read(reader.Object("loot"));
  config->buildStage = reader.Bool("buildStage", config->buildStage);
  return config;
}

}  // namespace lf

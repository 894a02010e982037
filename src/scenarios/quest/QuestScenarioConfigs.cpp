/*
 * Reads the settings of the four quest kinds from JSON and creates the matching scenario for a
 * room. Each Read fills a config of its own type, and that config's CreateScenario later adds the
 * scenario component to the room's node. The settings are not handed over at that point; the
 * scenario receives its config through Init.
 */
#include "scenarios/quest/QuestScenarioConfigs.h"

#include "scenarios/quest/CavesQuestScenario.h"
#include "scenarios/quest/DungeonQuestScenario.h"
#include "scenarios/quest/FinalQuestScenario.h"
#include "scenarios/quest/TempleQuestScenario.h"

namespace lf {
namespace {

// Reports an absent and an empty value with the same reason and returns "" for both. It does not
// stop the reading, so each Read still returns a config, and its caller must look at the reader's
// errors.
std::string Required(const JsonReader& reader, std::string_view key, std::string_view why) {
  std::string value = reader.String(key);
  if (value.empty()) reader.FieldError(key, why);
  return value;
}

}  // namespace

RoomScenario* CavesQuestConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<CavesQuestScenario>();
}

std::unique_ptr<RoomScenarioConfig> CavesQuestConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<CavesQuestConfig>();
  config->item = Required(reader, "item", "the caves quest needs its quest item");
  // Read without Required, so a caves quest may leave it empty; the dungeon quest may not.
  config->quest = reader.String("quest");
  return config;
}

RoomScenario* TempleQuestConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<TempleQuestScenario>();
}

std::unique_ptr<RoomScenarioConfig> TempleQuestConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<TempleQuestConfig>();
  config->npc = Required(reader, "npc", "the temple quest needs the townsperson who waits there");
  return config;
}

RoomScenario* DungeonQuestConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<DungeonQuestScenario>();
}

std::unique_ptr<RoomScenarioConfig> DungeonQuestConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<DungeonQuestConfig>();
  config->quest = Required(reader, "quest", "the dungeon quest needs the quest the gateway completes");
  return config;
}

RoomScenario* FinalQuestConfig::CreateScenario(Room& room) const {
  return room.node().AddComponent<FinalQuestScenario>();
}

std::unique_ptr<RoomScenarioConfig> FinalQuestConfig::Read(const JsonReader& reader) {
  auto config = std::make_unique<FinalQuestConfig>();
  config->actionClip = reader.String("actionClip");
  // The only field demanded here; the clip and the quest may be empty.
  config->boss = Required(reader, "boss", "the final room needs its boss's template");
  config->quest = reader.String("quest");
  return config;
}

}  // namespace lf

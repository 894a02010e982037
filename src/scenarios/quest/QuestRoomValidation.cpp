/*
 * Checks quest content in two passes and returns the errors as text lines. The first pass reads
 * each room template, tests its quest block and remembers its name, either with the layout's kind
 * or as a quest room without a block. The second goes through the dungeon floors and compares each
 * special room with what was remembered, so it must come after. An empty result means that no rule
 * was broken.
 */
#include "scenarios/quest/QuestRoomValidation.h"

#include <algorithm>
#include <filesystem>

#include "core/data/Data.h"
#include "generation/level/DungeonLevelConfig.h"
#include "level/roomtemplates/RoomTemplate.h"
#include "platform/resources/Resources.h"
#include "scenarios/quest/QuestRoomLayout.h"

namespace lf {
namespace {

// The scenario kind of the floors that runs a layout of that kind.
std::string_view ScenarioKindOf(QuestRoomLayout::Kind kind) {
  // Indexed by Kind, so the order must follow that enum, as in SpotOf below.
  static constexpr std::string_view KINDS[] = {"cavesQuest", "templeQuest", "dungeonQuest", "finalQuest"};
  return KINDS[static_cast<int>(kind)];
}

// The spot a quest's scenario looks for, as a grid tile.
char SpotOf(QuestRoomLayout::Kind kind) {
  // Zero marks a kind without a required spot, here the dungeon; the caller skips the search for
  // it.
  static constexpr char SPOTS[] = {'i', 'n', 0, 'b'};
  return SPOTS[static_cast<int>(kind)];
}

// Searches the room's own grid, not the overlay of the quest block.
bool HasTile(const RoomTemplate& room, char tile) {
  for (const std::string& row : room.grid) {
    if (row.find(tile) != std::string::npos) return true;
  }
  return false;
}

struct QuestRoom {
  std::string file;
  QuestRoomLayout::Kind kind;
};

}  // namespace

std::vector<std::string> ValidateQuestRooms(Resources& resources, const std::function<bool(std::string_view)>& isTemplate) {
  JsonErrors errors;
  std::vector<std::pair<std::string, QuestRoom>> rooms;  // template name → its quest
  std::vector<std::pair<std::string, std::string>> bare;  // quest templates without a block: name, file
  for (const std::string& path : resources.List("rooms", ".json")) {
    const Json* json = resources.LoadJson(path);
    if (!json || !json->is_object()) continue;  // reported by the room template checks
    const std::string file = resources.DisplayName(path);
    const std::string name = std::filesystem::path(path).stem().string();
    // Two lists keep the sources apart: the template is read into this one and dropped, while the
    // quest block is read into the shared list. Using one list would report template errors twice.
    JsonErrors ignored;  // the template's own errors are the room template checks'
    const JsonReader reader(*json, errors, file);
    const RoomTemplate room = RoomTemplate::Read(JsonReader(*json, ignored, file), name);
    const std::optional<QuestRoomLayout> layout = QuestRoomLayout::Read(reader, room);
    if (!layout) {
      // Not yet an error: it becomes one below only if a floor uses this room as its special room.
      if (room.type == Room::Type::Quest) bare.push_back({name, file});
      continue;
    }
    if (room.type != Room::Type::Quest) errors.Add(file + ".type", "a room with a quest block must be of type \"quest\"");
    layout->Check(file + ".quest", errors);
    for (const QuestRoomLayout::Entry& entry : layout->legend) {
      // An empty name is skipped here because the layout reader already reports it where a
      // template is required.
      if (!entry.templateName.empty() && !isTemplate(entry.templateName)) {
        errors.Add(file + ".quest.legend." + std::string(1, entry.key) + ".template",
                   "no template \"" + entry.templateName + "\"");
      }
    }
    if (const char spot = SpotOf(layout->kind); spot && !HasTile(room, spot)) {
      errors.Add(file + ".grid", "a " + std::string(QuestRoomLayout::KindName(layout->kind)) + " quest room needs its '" +
                                     std::string(1, spot) + "' spot");
    }
    // Added even when errors were found above, so the floor that uses the room is still checked
    // for its scenario kind.
    rooms.push_back({name, {file, layout->kind}});
  }
  for (int index = 0; index < Data::Dungeon::LEVELS_COUNT; ++index) {
    const std::string path = DungeonLevelConfig::ResourcePath(index);
    JsonErrors ignored;  // a floor that does not load is reported by the floor checks
    const auto config = resources.Load<DungeonLevelConfig>(path, ignored);
    if (!config || !config->specialRoom) continue;
    const std::string& special = config->specialRoom->name;
    // Looked up first because such a room has no layout whose kind could be compared.
    if (const auto none = std::find_if(bare.begin(), bare.end(), [&](const auto& r) { return r.first == special; });
        none != bare.end()) {
      errors.Add(none->second + ".quest", "the quest room of " + resources.DisplayName(path) + " needs its quest block");
      continue;
    }
    const auto room = std::find_if(rooms.begin(), rooms.end(), [&](const auto& r) { return r.first == special; });
    // The special room is no quest room known from the first pass, so there is nothing to compare.
    if (room == rooms.end()) continue;
    const ScenarioConfigEntry* entry = config->GetScenarioConfigByType(Room::Type::Quest);
    const std::string wanted(ScenarioKindOf(room->second.kind));
    // The conditions run left to right, so the value is read as a string only once it is known to
    // exist and be one. A missing entry, a missing kind and a kind of another type all become "".
    const std::string kind = entry && entry->config.contains("kind") && entry->config["kind"].is_string()
                                 ? entry->config["kind"].get<std::string>()
                                 : std::string();
    // For a temple layout the floor must say "templeQuest". An empty kind equals none of the
    // names, so it is reported as well.
    if (kind != wanted) {
      errors.Add(resources.DisplayName(path) + ".scenarios",
                 "the special room " + room->first + " needs a quest entry of kind \"" + wanted + "\", found \"" + kind + "\"");
    }
  }
  std::vector<std::string> lines;
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  return lines;
}

}  // namespace lf

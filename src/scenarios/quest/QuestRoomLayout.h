// Where a quest room's mechanisms stand and how they are wired, as the room template's "quest"
// block describes it (format in docs/scenarios.md): an overlay of the room's grid in which every
// character that differs from the grid names an entry of the legend (a lever, a platform, a trap,
// ...), plus the temple's stages. Read for the room when its scenario sets it up, and by
// `lanternfall-tool validate`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/roomtemplates/RoomTemplate.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Resources;

struct QuestRoomLayout {
  enum class Kind { Caves, Temple, Dungeon, Final };

  // What a legend entry places.
  enum class Mechanism {
    Lever, Platform, Block, Gateway, Water, Flame, Spikes, Lava, Darts,  // made from templates
    Target,                                                              // where lava bombs land
    Start, End,                                                          // the final room's triggers
    Entrance, Exit,                                                      // the final room's platforms
  };

  struct Entry {
    char key = ' ';
    Mechanism mechanism = Mechanism::Lever;
    std::string templateName;      // the mechanism's template ("" for targets and triggers)
    char lever = 0;                // platforms and darts: the key of their lever
    char target = 0;               // lava traps: the key of their target tile
    std::optional<Direction> facing;
    std::optional<float> damage, delay, cooldown;  // traps: overrides of the template's values
  };

  // One placed mechanism: its entry and the tiles it covers. Per-tile mechanisms (levers, traps,
  // targets) get one placement per tile; the others one placement over all tiles of their key.
  struct Placement {
    std::size_t entry = 0;  // index in legend
    int minCol = 0, minRow = 0, maxCol = 0, maxRow = 0;
    int cols() const { return maxCol - minCol + 1; }
    int rows() const { return maxRow - minRow + 1; }
  };

  // A temple stage: what it switches on (blocks raised, traps armed) and off, by legend key.
  struct Stage {
    std::string on;
    std::string off;
  };

  Kind kind = Kind::Caves;
  std::vector<Entry> legend;
  std::vector<Placement> placements;  // in reading order of their first tile
  std::vector<Stage> stages;
  int correctStage = 5;

  const Entry* Find(char key) const;
  const Entry& EntryOf(const Placement& placement) const { return legend[placement.entry]; }
  // The placements of that key, in reading order.
  std::vector<const Placement*> PlacementsOf(char key) const;
  std::vector<const Placement*> PlacementsOf(Mechanism mechanism) const;

  static bool PerTile(Mechanism mechanism);
  static std::string_view KindName(Kind kind);

  // Reads the "quest" block of a room template file (`room` is the template read from the same
  // file). Every problem is an error under the reader's path; the layout is empty (nothing when the
  // template has no block).
  static std::optional<QuestRoomLayout> Read(const JsonReader& file, const RoomTemplate& room);
  // The layout of the room template of that name under content/rooms, with its template; nothing
  // (its errors logged) when there is no such template, no block, or the block does not read.
  struct Loaded;
  static std::optional<Loaded> Load(Resources& resources, const std::string& roomName);

  // Rules a block must keep to make a puzzle that can be solved (the temple's stages, one gateway,
  // the final room's triggers and platforms, ...); errors under `path`.
  void Check(const std::string& path, JsonErrors& errors) const;
};

struct QuestRoomLayout::Loaded {
  RoomTemplate room;
  QuestRoomLayout layout;
  std::string file;  // the template's file, as errors name it
};

}  // namespace lf

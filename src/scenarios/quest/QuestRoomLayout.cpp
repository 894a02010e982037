/*
 * Parses a room template's "quest" block and tests it against the rules of its kind. Read takes
 * kind, legend, overlay grid and stages in that order, because grid characters are compared with
 * the room template and looked up in the legend. Problems are gathered in a JsonErrors instead of
 * ending the parse, so one run can report many. Check then judges the finished layout as a whole.
 * Load joins these steps for a single room and hands out a layout only when no error was recorded.
 */
#include "scenarios/quest/QuestRoomLayout.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <map>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "scenarios/quest/TempleQuestController.h"

namespace lf {
namespace {

struct MechanismName {
  QuestRoomLayout::Mechanism mechanism;
  std::string_view name;
};

// One table serves both directions, ParseMechanism and MechanismNameOf. A new Mechanism without a
// row here could not be named in a legend and would show as "?" in messages.
constexpr MechanismName MECHANISMS[] = {
    {QuestRoomLayout::Mechanism::Lever, "lever"},       {QuestRoomLayout::Mechanism::Platform, "platform"},
    {QuestRoomLayout::Mechanism::Block, "block"},       {QuestRoomLayout::Mechanism::Gateway, "gateway"},
    {QuestRoomLayout::Mechanism::Water, "water"},       {QuestRoomLayout::Mechanism::Flame, "flame"},
    {QuestRoomLayout::Mechanism::Spikes, "spikes"},     {QuestRoomLayout::Mechanism::Lava, "lava"},
    {QuestRoomLayout::Mechanism::Darts, "darts"},       {QuestRoomLayout::Mechanism::Target, "target"},
    {QuestRoomLayout::Mechanism::Start, "start"},       {QuestRoomLayout::Mechanism::End, "end"},
    {QuestRoomLayout::Mechanism::Entrance, "entrance"}, {QuestRoomLayout::Mechanism::Exit, "exit"},
};

// Indexed by the value of Kind, so the order must match the enum. Read goes the other way:
// "dungeon" is found at index 2, which is cast to Kind::Dungeon.
constexpr std::string_view KIND_NAMES[] = {"caves", "temple", "dungeon", "final"};

// Compares the whole text, case included, so "Lever" finds nothing.
std::optional<QuestRoomLayout::Mechanism> ParseMechanism(std::string_view text) {
  for (const MechanismName& m : MECHANISMS) {
    if (m.name == text) return m.mechanism;
  }
  return std::nullopt;
}

std::string_view MechanismNameOf(QuestRoomLayout::Mechanism mechanism) {
  for (const MechanismName& m : MECHANISMS) {
    if (m.mechanism == mechanism) return m.name;
  }
  return "?";
}

// Entrance and exit do need a template, unlike the other two mechanisms of the final room; only
// targets, start and end may leave it out.
bool NeedsTemplate(QuestRoomLayout::Mechanism m) {
  using M = QuestRoomLayout::Mechanism;
  return m != M::Target && m != M::Start && m != M::End;
}

std::optional<Direction> ParseFacing(std::string_view text) {
  if (text == "up") return Direction::Up;
  if (text == "right") return Direction::Right;
  if (text == "down") return Direction::Down;
  if (text == "left") return Direction::Left;
  return std::nullopt;
}

// A single character naming another legend entry ("lever": "1").
char ReadKey(const JsonReader& entry, std::string_view field) {
  // Zero stands for "no key", and Check skips its wiring tests for it.
  if (!entry.Has(field)) return 0;
  const std::string text = entry.String(field);
  if (text.size() != 1) {
    entry.FieldError(field, "expected one character, a key of the legend");
    return 0;
  }
  return text[0];
}

// An absent field stays empty instead of becoming 0, so that an override of exactly 0 can be told
// from none.
std::optional<float> ReadOverride(const JsonReader& entry, std::string_view field) {
  if (!entry.Has(field)) return std::nullopt;
  const float value = entry.Float(field, -1.0f);
  // Written as a negation so that NaN, which fails every >= comparison, is refused along with
  // negative numbers.
  if (!(value >= 0.0f)) {
    entry.FieldError(field, "expected a number of at least 0");
    return std::nullopt;
  }
  return value;
}

// An entry with a bad key or mechanism is dropped. One with a mistake in another field is reported
// but kept, so that its grid characters still resolve and do not each raise a further error.
void ReadLegend(const JsonReader& block, QuestRoomLayout& layout) {
  const JsonReader legend = block.Object("legend", Presence::Required);
  if (!legend.value().is_object()) return;
  for (const auto& [key, value] : legend.value().items()) {
    const JsonReader entry(value, legend.errors(), legend.ChildPath(key));
    // The size counts bytes, so a character that takes several bytes in UTF-8 is refused too; the
    // overlay is read one byte per tile.
    if (key.size() != 1 || key[0] == ' ') {
      legend.FieldError(key, "a legend key is one character other than a space");
      continue;
    }
    QuestRoomLayout::Entry made;
    made.key = key[0];
    const std::string name = entry.String("mechanism", {}, Presence::Required);
    if (auto parsed = ParseMechanism(name)) {
      made.mechanism = *parsed;
    } else {
      if (!name.empty()) entry.FieldError("mechanism", "no mechanism \"" + name + "\"");
      continue;
    }
    made.templateName = entry.String("template");
    if (NeedsTemplate(made.mechanism) && made.templateName.empty()) {
      entry.FieldError("template", "a " + std::string(MechanismNameOf(made.mechanism)) + " needs its template");
    }
    made.lever = ReadKey(entry, "lever");
    made.target = ReadKey(entry, "target");
    if (entry.Has("facing")) {
      made.facing = ParseFacing(entry.String("facing"));
      if (!made.facing) entry.FieldError("facing", "expected \"up\", \"right\", \"down\" or \"left\"");
    }
    made.damage = ReadOverride(entry, "damage");
    made.delay = ReadOverride(entry, "delay");
    made.cooldown = ReadOverride(entry, "cooldown");
    layout.legend.push_back(made);
  }
}

// Tiles inside the room that are not solid: mechanisms stand on floors and in pools (a platform in
// lava, a vent); only dart launchers sit in walls.
bool Open(char tile) {
  return tile != RoomTile::VOID && tile != RoomTile::WALL && tile != RoomTile::TORCH && tile != RoomTile::PILLAR;
}

// Scans top to bottom and left to right, which gives the placements their reading order. The
// legend must be filled before this runs.
void ReadOverlay(const JsonReader& block, const RoomTemplate& room, QuestRoomLayout& layout) {
  std::vector<std::string> grid;
  block.Array("grid", [&](const JsonReader& line, std::size_t) { grid.push_back(line.AsString()); }, Presence::Required);
  if (grid.empty()) return;
  // The row count must match before a cell is read, because the loops below use the room's size to
  // index the overlay.
  if (static_cast<int>(grid.size()) != room.rows()) {
    block.FieldError("grid", "has " + std::to_string(grid.size()) + " rows, the room has " + std::to_string(room.rows()));
    return;
  }
  std::map<char, std::size_t> grouped;  // key → its placement, for mechanisms that cover tiles
  for (int row = 0; row < room.rows(); ++row) {
    const std::string& line = grid[static_cast<std::size_t>(row)];
    if (static_cast<int>(line.size()) != room.cols()) {
      block.FieldError("grid[" + std::to_string(row) + "]", "has " + std::to_string(line.size()) +
                                                                " columns, the room has " + std::to_string(room.cols()));
      // Only this row is skipped; the others are still read, so their mistakes surface in the same
      // run.
      continue;
    }
    for (int col = 0; col < room.cols(); ++col) {
      const char key = line[static_cast<std::size_t>(col)];
      // This test comes before the legend lookup, so a legend key equal to the tile beneath it
      // places nothing there.
      if (key == room.At(col, row)) continue;  // the room's own tile: nothing placed
      const auto entry = std::find_if(layout.legend.begin(), layout.legend.end(),
                                      [key](const QuestRoomLayout::Entry& e) { return e.key == key; });
      const std::string where = "grid[" + std::to_string(row) + "] column " + std::to_string(col);
      if (entry == layout.legend.end()) {
        block.FieldError(where, std::string("'") + key + "' is neither the room's tile nor a key of the legend");
        continue;
      }
      const bool inWall = entry->mechanism == QuestRoomLayout::Mechanism::Darts;
      // Dart launchers are excused from the wall, torch and pillar test, but not from the one for
      // VOID.
      if (room.At(col, row) == RoomTile::VOID || (!inWall && !Open(room.At(col, row)))) {
        // The placement is still recorded after this error, so Check does not report the entry as
        // unplaced as well.
        block.FieldError(where, std::string("'") + key + "' stands on a wall, a pillar or outside the room");
      }
      // An index rather than a pointer keeps the placement valid when the layout is copied or
      // moved.
      const std::size_t index = static_cast<std::size_t>(entry - layout.legend.begin());
      if (!QuestRoomLayout::PerTile(entry->mechanism)) {
        // Widens the key's bounding box. A platform drawn at column 3 of row 2 and columns 2 and 4
        // of row 3 starts as 3..3 by 2..2 and ends as columns 2..4, rows 2..3: 3 by 2 tiles, gaps
        // included. minRow needs no update because rows are scanned downwards, while a later row
        // can start further left. Two separate platforms therefore need two keys.
        if (auto found = grouped.find(key); found != grouped.end()) {
          QuestRoomLayout::Placement& placement = layout.placements[found->second];
          placement.minCol = std::min(placement.minCol, col);
          placement.maxCol = std::max(placement.maxCol, col);
          placement.maxRow = std::max(placement.maxRow, row);
          continue;
        }
        // The size before the push_back below is the index of the new placement. The map holds
        // indices because growing the vector may move its elements.
        grouped[key] = layout.placements.size();
      }
      layout.placements.push_back({index, col, row, col, row});
    }
  }
}

void ReadStages(const JsonReader& block, QuestRoomLayout& layout) {
  block.Array("stages", [&](const JsonReader& stage, std::size_t) {
    layout.stages.push_back({stage.String("on"), stage.String("off")});
  });
  // The current value is passed as the fallback, so the default lives only in the struct.
  layout.correctStage = block.Int("correctStage", layout.correctStage);
}

}  // namespace

const QuestRoomLayout::Entry* QuestRoomLayout::Find(char key) const {
  for (const Entry& entry : legend) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// The pointers lead into placements and hold only while that vector is unchanged. A key that is
// unknown or was never drawn gives an empty list.
std::vector<const QuestRoomLayout::Placement*> QuestRoomLayout::PlacementsOf(char key) const {
  std::vector<const Placement*> found;
  for (const Placement& placement : placements) {
    if (EntryOf(placement).key == key) found.push_back(&placement);
  }
  return found;
}

std::vector<const QuestRoomLayout::Placement*> QuestRoomLayout::PlacementsOf(Mechanism mechanism) const {
  std::vector<const Placement*> found;
  for (const Placement& placement : placements) {
    if (EntryOf(placement).mechanism == mechanism) found.push_back(&placement);
  }
  return found;
}

// Decides how many placements a key yields: a lever key on three tiles makes three levers, a
// platform key on three tiles makes one platform. The amounts that Check demands are counted this
// way.
bool QuestRoomLayout::PerTile(Mechanism mechanism) {
  return mechanism == Mechanism::Lever || mechanism == Mechanism::Flame || mechanism == Mechanism::Spikes ||
         mechanism == Mechanism::Lava || mechanism == Mechanism::Darts || mechanism == Mechanism::Target;
}

std::string_view QuestRoomLayout::KindName(Kind kind) { return KIND_NAMES[static_cast<int>(kind)]; }

// Nothing is returned only when the block is absent. A faulty block still gives a layout, perhaps
// partly filled, so callers must look at the errors before they use it.
std::optional<QuestRoomLayout> QuestRoomLayout::Read(const JsonReader& file, const RoomTemplate& room) {
  if (!file.Has("quest")) return std::nullopt;
  const JsonReader block = file.Object("quest");
  QuestRoomLayout layout;
  const std::string kind = block.String("kind", {}, Presence::Required);
  const auto known = std::find(std::begin(KIND_NAMES), std::end(KIND_NAMES), kind);
  if (known == std::end(KIND_NAMES)) {
    // Reading goes on with the default kind, so mistakes in the legend and grid are found in the
    // same run.
    if (!kind.empty()) block.FieldError("kind", "expected \"caves\", \"temple\", \"dungeon\" or \"final\"");
  } else {
    layout.kind = static_cast<Kind>(known - std::begin(KIND_NAMES));
  }
  ReadLegend(block, layout);
  ReadOverlay(block, room, layout);
  ReadStages(block, layout);
  return layout;
}

// Matches the file name without folder or extension, so "rooms/temple/TempleLeverQuest.json"
// answers to "TempleLeverQuest". The first match ends the search, even when it fails to load.
std::optional<QuestRoomLayout::Loaded> QuestRoomLayout::Load(Resources& resources, const std::string& roomName) {
  for (const std::string& path : resources.List("rooms", ".json")) {
    if (std::filesystem::path(path).stem().string() != roomName) continue;
    const Json* json = resources.LoadJson(path);
    if (!json) return std::nullopt;
    JsonErrors errors;
    const JsonReader reader(*json, errors, resources.DisplayName(path));
    // The template comes first because the overlay is compared with it. Both use the same reader,
    // so an error in the template itself also keeps the layout from being returned.
    Loaded loaded{RoomTemplate::Read(reader, roomName), {}, resources.DisplayName(path)};
    std::optional<QuestRoomLayout> layout = Read(reader, loaded.room);
    if (layout) layout->Check(reader.ChildPath("quest"), errors);
    // Logged before the return below, so that errors of a template without a quest block are shown
    // too.
    for (const JsonError& error : errors.all()) Log::Error(error.ToString());
    if (!layout || !errors.ok()) return std::nullopt;
    loaded.layout = std::move(*layout);
    return loaded;
  }
  return std::nullopt;
}

// Only adds errors and never stops at the first. It also runs on layouts that had read errors, so
// no step may assume that an earlier rule was met.
void QuestRoomLayout::Check(const std::string& path, JsonErrors& errors) const {
  const auto count = [this](Mechanism m) { return PlacementsOf(m).size(); };
  // Counts placements, not legend entries. The message has three forms: "1" when both limits are
  // equal, "at least 1" when the upper one is SIZE_MAX, and otherwise a span such as "1 to 16".
  const auto need = [&](Mechanism m, std::size_t least, std::size_t most) {
    const std::size_t n = count(m);
    if (n >= least && n <= most) return;
    const std::string amount = least == most ? std::to_string(least)
                               : most == SIZE_MAX ? "at least " + std::to_string(least)
                                                  : std::to_string(least) + " to " + std::to_string(most);
    errors.Add(path, "a " + std::string(KindName(kind)) + " quest room needs " + amount + " " +
                         std::string(MechanismNameOf(m)) + " placement(s), found " + std::to_string(n));
  };
  for (const Entry& entry : legend) {
    const std::string at = path + ".legend." + std::string(1, entry.key);
    // The first Find guards the second: the mechanism is read only once the key is known to exist.
    if (entry.lever && (!Find(entry.lever) || Find(entry.lever)->mechanism != Mechanism::Lever)) {
      errors.Add(at + ".lever", std::string("'") + entry.lever + "' is no lever of the legend");
    }
    if (entry.target && (!Find(entry.target) || Find(entry.target)->mechanism != Mechanism::Target)) {
      errors.Add(at + ".target", std::string("'") + entry.target + "' is no target of the legend");
    }
    if (entry.mechanism == Mechanism::Lava && !entry.target) errors.Add(at + ".target", "a lava trap needs its target");
    // Without this rule a lava trap could name a target that is in the legend but stands on no
    // tile.
    if (PlacementsOf(entry.key).empty()) errors.Add(at, "is not placed on the grid");
  }
  switch (kind) {
    case Kind::Caves:
      need(Mechanism::Lever, 1, SIZE_MAX);
      need(Mechanism::Platform, 1, SIZE_MAX);
      // Here only a missing lever is reported; a key that names no lever was caught in the legend
      // loop.
      for (const Placement* platform : PlacementsOf(Mechanism::Platform)) {
        if (!EntryOf(*platform).lever) {
          errors.Add(path + ".legend." + std::string(1, EntryOf(*platform).key) + ".lever", "a platform needs its lever");
        }
      }
      break;
    case Kind::Temple: {
      need(Mechanism::Lever, 1, 16);
      need(Mechanism::Block, 1, SIZE_MAX);
      const int stagesCount = static_cast<int>(stages.size());
      // Asks the controller's own test, so that the rule for stages is kept in one place.
      if (!TempleQuestController::ValidStages(stagesCount, correctStage)) {
        errors.Add(path + ".stages", std::to_string(stagesCount) + " stages with correctStage " +
                                         std::to_string(correctStage) +
                                         ": a temple needs at least 2 stages and its correct stage among them");
      }
      const std::size_t levers = count(Mechanism::Lever);
      // Levers with two positions give 2 to the power of their number of combinations: 2 levers
      // give 4, so a fifth stage is out of reach. The "levers < 16" part also bounds the shift,
      // since a count above 16 is reported earlier but does not stop the check.
      if (levers < 16 && static_cast<std::size_t>(stagesCount) > (std::size_t{1} << levers)) {
        errors.Add(path + ".stages", std::to_string(levers) + " levers reach only " +
                                         std::to_string(std::size_t{1} << levers) + " of the " +
                                         std::to_string(stagesCount) + " stages");
      }
      for (std::size_t i = 0; i < stages.size(); ++i) {
        // Both strings are joined because the same rule holds for each. Lava and darts are refused
        // although they are traps; a stage can switch only blocks, flames and spikes.
        for (const char key : stages[i].on + stages[i].off) {
          const Entry* entry = Find(key);
          if (!entry || (entry->mechanism != Mechanism::Block && entry->mechanism != Mechanism::Flame &&
                         entry->mechanism != Mechanism::Spikes)) {
            errors.Add(path + ".stages[" + std::to_string(i) + "]",
                       std::string("'") + key + "' is no block or trap of the legend");
          }
        }
      }
      break;
    }
    case Kind::Dungeon:
      // One lever key drawn on two tiles satisfies this, as levers are counted per tile.
      need(Mechanism::Lever, 2, SIZE_MAX);
      need(Mechanism::Gateway, 1, 1);
      need(Mechanism::Water, 0, 1);
      break;
    case Kind::Final:
      // These four are grouped by key, so a trigger spread over several tiles counts once, while
      // two keys for the same mechanism count as two.
      need(Mechanism::Start, 1, 1);
      need(Mechanism::End, 1, 1);
      need(Mechanism::Entrance, 1, 1);
      need(Mechanism::Exit, 1, 1);
      break;
  }
}

}  // namespace lf

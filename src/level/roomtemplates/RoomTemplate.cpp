/*
 * Reads a room template from JSON, checks it and answers questions about its tiles.
 * RoomTemplate::Read takes the plain fields and the grid first and goes on to doors and elements
 * only if that brought no error, because both work by column and row. Doors come from the grid
 * alone, while elements pair the grid's tiles with the entries of the "elements" array. Problems
 * are added to the reader's error list and a template is returned all the same, so a caller learns
 * of a failure from that list and not from the result.
 */
#include "level/roomtemplates/RoomTemplate.h"

#include <algorithm>

namespace lf {
namespace {

std::optional<RoomRole> ParseRole(std::string_view text) {
  if (text == "general") return RoomRole::General;
  if (text == "start") return RoomRole::Start;
  if (text == "boss") return RoomRole::Boss;
  if (text == "special") return RoomRole::Special;
  return std::nullopt;
}

std::string TileName(int col, int row) {
  return "grid[" + std::to_string(row) + "] column " + std::to_string(col);
}

// The side of a border tile; nothing for an inner tile or a corner.
std::optional<Direction> BorderSide(int col, int row, int cols, int rows) {
  // Corners are ruled out first because they lie on two sides at once. In a 5 × 5 grid column 2 of
  // row 0 is Up, while column 0 of row 0 gives nothing.
  const bool top = row == 0, bottom = row == rows - 1, left = col == 0, right = col == cols - 1;
  if ((top || bottom) && (left || right)) return std::nullopt;
  if (top) return Direction::Up;
  if (bottom) return Direction::Down;
  if (left) return Direction::Left;
  if (right) return Direction::Right;
  return std::nullopt;
}

void ReadGrid(const JsonReader& reader, RoomTemplate& room) {
  reader.Array("grid", [&](const JsonReader& line, std::size_t) { room.grid.push_back(line.AsString()); },
               Presence::Required);
  // An empty grid has no first row to measure the others against.
  if (room.grid.empty()) return;
  const std::size_t width = room.grid.front().size();
  for (std::size_t row = 0; row < room.grid.size(); ++row) {
    const std::string& line = room.grid[row];
    if (line.size() != width) {
      reader.FieldError("grid[" + std::to_string(row) + "]", "has " + std::to_string(line.size()) +
                                                                 " columns, the first row has " + std::to_string(width));
    }
    // The check goes by this row's own length, so a row of the wrong width still has its unknown
    // tiles reported in the same pass.
    for (std::size_t col = 0; col < line.size(); ++col) {
      if (RoomTile::ALL.find(line[col]) == std::string_view::npos) {
        reader.FieldError(TileName(static_cast<int>(col), static_cast<int>(row)),
                          std::string("unknown tile '") + line[col] + "'");
      }
    }
  }
  if (room.grid.size() < 3 || width < 3) reader.FieldError("grid", "a room needs at least 3 × 3 tiles");
}

void ReadDoors(const JsonReader& reader, RoomTemplate& room) {
  const int cols = room.cols(), rows = room.rows();
  // One bit per side that already has a door. A second 'D' in row 0 finds the Up bit set, is
  // reported and is not added, so doors holds at most one entry per side.
  int seen = 0;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < static_cast<int>(room.grid[static_cast<std::size_t>(row)].size()); ++col) {
      if (room.At(col, row) != RoomTile::DOOR) continue;
      const auto side = BorderSide(col, row, cols, rows);
      if (!side) {
        reader.FieldError(TileName(col, row), "a door must lie on the border, not in a corner or inside");
        continue;
      }
      if (seen & DirectionBit(*side)) {
        reader.FieldError(TileName(col, row), "a second door on the " + std::string(DirectionName(*side)) + " side");
        continue;
      }
      seen |= DirectionBit(*side);
      room.doors.push_back({{col, row}, *side});
    }
  }
}

RoomTemplate::Element::Kind KindOfTile(char tile) {
  switch (tile) {
    case RoomTile::PORTAL: return RoomTemplate::Element::Kind::Portal;
    case RoomTile::LEVER: return RoomTemplate::Element::Kind::Lever;
    case RoomTile::GATE: return RoomTemplate::Element::Kind::Gate;
    // Only the four tiles listed in ReadElements are passed in, so the default stands for TORCH. A
    // new element tile needs its own case here as well as a row in that list.
    default: return RoomTemplate::Element::Kind::Torch;
  }
}

void ReadElements(const JsonReader& reader, RoomTemplate& room) {
  // The tiles that stand for elements, in reading order; the entries of each kind parameterise
  // them in the same order.
  struct Kind {
    char tile;
    std::string_view name;
    bool entryRequired;
    std::vector<RoomTemplate::TilePosition> tiles;
    // Counts the entries met so far, surplus ones included; the next entry of this kind belongs to
    // the tile at this index.
    std::size_t entries = 0;
  };
  // Only portals must have an entry for each tile, since their destination has to be given.
  // Levers, gates and torches without one keep the defaults of Element.
  std::vector<Kind> kinds = {{RoomTile::PORTAL, "portal", true, {}},
                             {RoomTile::LEVER, "lever", false, {}},
                             {RoomTile::GATE, "gate", false, {}},
                             {RoomTile::TORCH, "torch", false, {}}};
  for (int row = 0; row < room.rows(); ++row) {
    for (int col = 0; col < room.cols(); ++col) {
      for (Kind& kind : kinds) {
        if (room.At(col, row) == kind.tile) kind.tiles.push_back({col, row});
      }
    }
  }
  std::vector<RoomTemplate::Element> tiled, placed;
  // Every tile gets its element before any entry is read. The list is grouped in the order of
  // kinds, with reading order inside each group, and elementOf relies on that layout.
  for (Kind& kind : kinds) {
    for (const auto& tile : kind.tiles) {
      RoomTemplate::Element element;
      element.kind = KindOfTile(kind.tile);
      element.tile = tile;
      tiled.push_back(element);
    }
  }
  // Skips the groups in front of the kind to find its element: with two portals and one lever,
  // lever 0 is tiled[2]. The kind is recognised by its address, so callers must pass a reference
  // into kinds and not a copy.
  const auto elementOf = [&](const Kind& kind, std::size_t index) -> RoomTemplate::Element& {
    std::size_t offset = 0;
    for (const Kind& other : kinds) {
      if (&other == &kind) break;
      offset += other.tiles.size();
    }
    return tiled[offset + index];
  };
  reader.Array("elements", [&](const JsonReader& entry, std::size_t) {
    const std::string kindName = entry.String("kind", {}, Presence::Required);
    if (kindName == "pointsArea") {
      RoomTemplate::Element element;
      element.kind = RoomTemplate::Element::Kind::PointsArea;
      const JsonReader tile = entry.Object("tile", Presence::Required);
      element.tile = {tile.Int("col", 0, Presence::Required), tile.Int("row", 0, Presence::Required)};
      // At gives VOID beyond the grid too, so this one test covers both a blank tile and a
      // position off the grid.
      if (room.At(element.tile.col, element.tile.row) == RoomTile::VOID) entry.FieldError("tile", "lies outside the room");
      element.spawnGrid = SpawnGrid::Read(entry.Object("spawnGrid", Presence::Required));
      placed.push_back(element);
      return;
    }
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == kindName; });
    if (kind == kinds.end()) {
      if (!kindName.empty()) {
        entry.FieldError("kind", "expected \"portal\", \"lever\", \"gate\", \"torch\" or \"pointsArea\", found \"" +
                                     kindName + "\"");
      }
      return;
    }
    // The n-th entry of a kind sets up the n-th tile of that kind. With two 'L' tiles a third
    // lever entry gets index 2 and is reported as surplus.
    const std::size_t index = kind->entries++;
    if (index >= kind->tiles.size()) {
      entry.Error("more " + kindName + " entries than '" + std::string(1, kind->tile) + "' tiles in the grid (" +
                  std::to_string(kind->tiles.size()) + ")");
      return;
    }
    // The reference stays valid because tiled no longer grows once the entries are being read.
    RoomTemplate::Element& element = elementOf(*kind, index);
    if (element.kind == RoomTemplate::Element::Kind::Portal) {
      const std::string destination = entry.String("destination", {}, Presence::Required);
      if (auto parsed = ParseDestination(destination)) {
        element.destination = *parsed;
      } else if (!destination.empty()) {
        entry.FieldError("destination", "expected \"up\", \"down\" or \"town\"");
      }
      element.entrance = entry.Bool("entrance", false);
    } else if (element.kind == RoomTemplate::Element::Kind::Torch) {
      element.startValue = entry.Bool("startValue", true);
    }
  });
  for (const Kind& kind : kinds) {
    if (kind.entryRequired && kind.entries < kind.tiles.size()) {
      reader.FieldError("elements", "the grid has " + std::to_string(kind.tiles.size()) + " '" +
                                        std::string(1, kind.tile) + "' tiles but only " + std::to_string(kind.entries) +
                                        " " + std::string(kind.name) + " entries");
    }
  }
  room.elements = std::move(tiled);
  room.elements.insert(room.elements.end(), placed.begin(), placed.end());
}

}  // namespace

// Rows are measured one by one, so this is safe to call on a grid of uneven rows and with negative
// positions. The neighbour tests of the builder rely on that at the edge of the room.
char RoomTemplate::At(int col, int row) const {
  if (row < 0 || row >= rows()) return RoomTile::VOID;
  const std::string& line = grid[static_cast<std::size_t>(row)];
  if (col < 0 || col >= static_cast<int>(line.size())) return RoomTile::VOID;
  return line[static_cast<std::size_t>(col)];
}

int RoomTemplate::doorMask() const {
  int mask = 0;
  // Adding equals setting bits only while no side occurs twice, which ReadDoors ensures.
  for (const DoorTile& door : doors) mask += DirectionBit(door.direction);
  return mask;
}

glm::vec3 RoomTemplate::TileCenter(int col, int row) const {
  // With 5 columns of 2 m, column 0 lies at x = -4 and column 4 at x = 4; with 4 columns, column 0
  // lies at -3.
  const float x = (static_cast<float>(col) - static_cast<float>(cols() - 1) * 0.5f) * tileSize;
  // The sign is turned round against x because rows count down from the +z side: of 5 rows, row 0
  // lies at z = 4.
  const float z = (static_cast<float>(rows() - 1) * 0.5f - static_cast<float>(row)) * tileSize;
  return {x, 0.0f, z};
}

SpawnGrid RoomTemplate::EffectiveSpawnGrid() const {
  if (spawnGrid) return *spawnGrid;
  SpawnGrid grid;
  // The outer ring of tiles is left out. A 9 × 7 room with 2 m tiles has 7 × 5 inner tiles, which
  // gives 3 × 2 points over 14 × 10 m; the lower bounds of 1 keep at least one point in the
  // smallest rooms.
  const int innerCols = std::max(cols() - 2, 1), innerRows = std::max(rows() - 2, 1);
  grid.cols = std::max(innerCols / 2, 1);
  grid.rows = std::max(innerRows / 2, 1);
  grid.size = {static_cast<float>(innerCols) * tileSize, static_cast<float>(innerRows) * tileSize};
  return grid;
}

RoomTemplate RoomTemplate::Read(const JsonReader& reader, std::string name) {
  RoomTemplate room;
  room.name = std::move(name);
  // The error list may already hold entries from elsewhere, so only growth from here on counts
  // against this template.
  const std::size_t errorsBefore = reader.errors().all().size();
  room.look = reader.String("look", {}, Presence::Required);
  const std::string role = reader.String("role", "general");
  if (auto parsed = ParseRole(role)) {
    room.role = *parsed;
  } else {
    reader.FieldError("role", "expected \"general\", \"start\", \"boss\" or \"special\"");
  }
  const std::string type = reader.String("type", "universal");
  if (auto parsed = Room::ParseType(type)) {
    room.type = *parsed;
  } else {
    reader.FieldError("type", "expected \"universal\", \"waves\", \"boss\", \"quest\", \"exit\" or \"portal\"");
  }
  room.tileSize = reader.Float("tileSize", room.tileSize);
  if (room.tileSize < 1.0f || room.tileSize > 4.0f) reader.FieldError("tileSize", "must lie in 1..4 metres");
  room.wallHeight = reader.Float("wallHeight", room.wallHeight);
  if (room.wallHeight <= 0.0f) reader.FieldError("wallHeight", "must be above 0");
  ReadGrid(reader, room);
  // An error in look, role, type or a size ends the read here as well, so door and element
  // problems show up only once those are mended.
  if (reader.errors().all().size() != errorsBefore) return room;  // the tiles are not to be trusted
  ReadDoors(reader, room);
  if (room.doors.empty()) reader.FieldError("grid", "a room needs at least one door ('D' on the border)");
  if (room.role == RoomRole::Special && room.doors.size() != 1) {
    reader.FieldError("grid", "a special room has exactly one door, found " + std::to_string(room.doors.size()));
  }
  ReadElements(reader, room);
  // Left empty when the field is absent, which makes EffectiveSpawnGrid work out a grid from the
  // room's size.
  if (reader.Has("spawnGrid")) room.spawnGrid = SpawnGrid::Read(reader.Object("spawnGrid"));
  return room;
}

std::optional<SpawnSpot::Type> SpotTypeOfTile(char tile) {
  const std::size_t index = RoomTile::SPOTS.find(tile);
  if (index == std::string_view::npos) return std::nullopt;
  // In the order of the characters in SPOTS, which is not that of the enum, so the index cannot
  // simply be cast: 'n' at index 4 gives Citizen. Lower-case 't' is the trader, while 'T' is a
  // trap and gives nothing.
  static constexpr SpawnSpot::Type TYPES[] = {SpawnSpot::Type::Hero,    SpawnSpot::Type::Item,
                                              SpawnSpot::Type::Chest,   SpawnSpot::Type::Boss,
                                              SpawnSpot::Type::Citizen, SpawnSpot::Type::Trader};
  return TYPES[index];
}

std::string_view RoomRoleName(RoomRole role) {
  // Must keep the order of RoomRole, whose value is the index.
  static constexpr std::string_view NAMES[] = {"general", "start", "boss", "special"};
  return NAMES[static_cast<int>(role)];
}

}  // namespace lf

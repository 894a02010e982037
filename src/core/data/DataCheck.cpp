// The checks across fields of a stored tree. Each repair is one the game itself could have made
// without losing anything the player has; any other fault refuses the whole tree, which the holder
// then keeps aside (GameResources).
#include "core/data/DataCheck.h"

#include <algorithm>
#include <unordered_set>

namespace lf {
namespace {

std::string Slot(std::size_t index) { return "dungeons[" + std::to_string(index) + "]"; }

std::string Cell(const Data::Room::Coordinate& c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// The played game is the selected slot's; the game only plays slot 0.
std::optional<std::string> CheckSlots(Data& data, std::vector<std::string>& repairs) {
  for (std::size_t index = 0; index < data.dungeons.size(); ++index) {
    Data::Dungeon& dungeon = data.dungeons[index];
    if (dungeon.heroes.empty() && dungeon.heroIndex != 0) {
      repairs.push_back(Slot(index) + ".heroIndex: " + std::to_string(dungeon.heroIndex) +
                        " designates no hero of an empty list; set to 0");
      dungeon.heroIndex = 0;
    }
  }
  const auto selected = static_cast<std::size_t>(data.selectedSlot);
  if (!data.dungeons[selected].heroes.empty()) return std::nullopt;
  std::vector<std::size_t> played;
  for (std::size_t index = 0; index < data.dungeons.size(); ++index) {
    if (!data.dungeons[index].heroes.empty()) played.push_back(index);
  }
  if (played.empty()) return std::string("no slot holds a hero: the document holds no game");
  if (played.front() == 0) {
    repairs.push_back("selectedSlot: slot " + std::to_string(selected) + " holds no hero; slot 0 is selected");
    data.selectedSlot = 0;
    return std::nullopt;
  }
  if (played.size() > 1) {
    return "selectedSlot: slot " + std::to_string(selected) + " holds no hero and slots " +
           std::to_string(played[0]) + " and " + std::to_string(played[1]) + " both do";
  }
  repairs.push_back("selectedSlot: slot " + std::to_string(selected) + " holds no hero; the game of slot " +
                    std::to_string(played.front()) + " is moved to slot 0 and selected");
  std::swap(data.dungeons[0], data.dungeons[played.front()]);
  data.selectedSlot = 0;
  return std::nullopt;
}

Data::Room::Coordinate Step(const Data::Room::Coordinate& from, Direction direction) {
  switch (direction) {
    case Direction::Up: return {from.x, from.y + 1};
    case Direction::Right: return {from.x + 1, from.y};
    case Direction::Down: return {from.x, from.y - 1};
    case Direction::Left: return {from.x - 1, from.y};
  }
  return from;
}

Direction Opposite(Direction direction) { return static_cast<Direction>((static_cast<int>(direction) + 2) % 4); }

// A floor's rooms: cells on the grid and distinct, every connection one step away in its
// direction to an existing room that connects back. A mask that disagrees with sound connections
// is recomputed from them.
std::optional<std::string> CheckRooms(Data::Level& level, const std::string& at, std::vector<std::string>& repairs) {
  std::unordered_set<Data::Room::Coordinate> cells;
  for (const Data::Room& room : level.rooms) {
    const std::string path = at + ".rooms[" + std::to_string(room.id) + "]";
    const Data::Room::Coordinate& c = room.coordinate;
    if (c.x < 0 || c.y < 0 || c.x >= DataCheck::MAX_GRID_SIZE || c.y >= DataCheck::MAX_GRID_SIZE) {
      return path + ".coordinate: " + Cell(c) + " is off the grid (0.." + std::to_string(DataCheck::MAX_GRID_SIZE - 1) +
             ")";
    }
    if (!cells.insert(c).second) return path + ".coordinate: another room already lies at " + Cell(c);
  }
  for (Data::Room& room : level.rooms) {
    const std::string path = at + ".rooms[" + std::to_string(room.id) + "]";
    int mask = 0;
    for (std::size_t i = 0; i < room.connections.size(); ++i) {
      const Data::Room::Connection& connection = room.connections[i];
      const std::string connectionPath = path + ".connections[" + std::to_string(i) + "]";
      const int bit = 1 << static_cast<int>(connection.direction);
      if (mask & bit) return connectionPath + ".direction: a second connection in the same direction";
      mask |= bit;
      if (connection.coordinate != Step(room.coordinate, connection.direction)) {
        return connectionPath + ".coordinate: " + Cell(connection.coordinate) + " is not the neighbour of " +
               Cell(room.coordinate) + " in that direction";
      }
      const Data::Room* other = level.GetRoomByCoordinate(connection.coordinate);
      if (!other) return connectionPath + ": no room at " + Cell(connection.coordinate);
      const std::optional<Data::Room::Coordinate> back = other->GetConnectedRoomCoordinate(Opposite(connection.direction));
      if (!back || *back != room.coordinate) {
        return connectionPath + ": room " + std::to_string(other->id) + " has no connection back";
      }
    }
    if (room.mask != mask) {
      repairs.push_back(path + ".mask: " + std::to_string(room.mask) + " disagrees with the connections; set to " +
                        std::to_string(mask));
      room.mask = mask;
    }
  }
  return std::nullopt;
}

// Equipment records must wear a piece that is there, one record per slot and per piece: a record
// of a free cell or a repeat is dropped (the piece, if any, stays in the backpack).
void CheckEquipments(Data::Hero& hero, const std::string& at, std::vector<std::string>& repairs) {
  std::vector<Data::Hero::Slot> kept;
  for (std::size_t i = 0; i < hero.equipments.size(); ++i) {
    const Data::Hero::Slot& record = hero.equipments[i];
    const std::string path = at + ".equipments[" + std::to_string(i) + "]";
    const auto cell = static_cast<std::size_t>(record.item);
    const char* fault = nullptr;
    if (cell >= hero.inventory.items.size() || Data::Inventory::IsFree(hero.inventory.items[cell])) {
      fault = "wears a free backpack cell";
    } else if (std::any_of(kept.begin(), kept.end(), [&](const Data::Hero::Slot& k) { return k.slot == record.slot; })) {
      fault = "repeats an equipment slot";
    } else if (std::any_of(kept.begin(), kept.end(), [&](const Data::Hero::Slot& k) { return k.item == record.item; })) {
      fault = "wears a piece already worn";
    }
    if (fault) {
      repairs.push_back(path + ": {slot " + std::to_string(record.slot) + ", item " + std::to_string(record.item) + "} " +
                        fault + "; dropped");
    } else {
      kept.push_back(record);
    }
  }
  hero.equipments = std::move(kept);
}

// Where the hero stands must exist: a hero in a missing room, on a floor not generated yet or at
// an absurd position arrives as on a first entry (from the floor above, or from the town onto the
// first floor; in the town as from the first floor).
std::optional<std::string> CheckLocation(Data::Dungeon& dungeon, Data::Hero& hero, const std::string& at,
                                         std::vector<std::string>& repairs) {
  Data::Hero::Location& location = hero.location;
  const std::string path = at + ".location";
  if (location.level == Data::Hero::Location::TOWN) {
    if (!DataCheck::IsAbsurd(location.position)) return std::nullopt;
    repairs.push_back(path + ".position: absurd in the town; the hero arrives as from the first floor");
    location.position = glm::vec3(0.0f);
    location.transition = Data::Hero::Location::Transition{0, false, std::nullopt};
    return std::nullopt;
  }
  const std::optional<Data::Level>& floor = dungeon.levels[static_cast<std::size_t>(location.level)];
  const bool generated = floor && !floor->empty();
  std::string fault;
  if (!generated) {
    fault = "floor " + std::to_string(location.level) + " is not generated";
  } else if (!floor->GetRoomById(location.id)) {
    fault = "no room " + std::to_string(location.id) + " on floor " + std::to_string(location.level);
  } else if (DataCheck::IsAbsurd(location.position)) {
    fault = "absurd position";
  } else {
    return std::nullopt;
  }
  const int from = location.level - 1;  // TOWN above the first floor
  if (generated) {
    // The room a first entry arrives in: the exit room from the town, the start room from above.
    const Data::Room::Type arrivalType = from == Data::Hero::Location::TOWN ? Data::Room::Type::Exit : Data::Room::Type::Start;
    const Data::Room* arrival = floor->GetRoomByType(arrivalType);
    if (!arrival) return path + ": " + fault + " and floor " + std::to_string(location.level) + " has no arrival room";
    location.id = arrival->id;
  }
  repairs.push_back(path + ": " + fault + "; the hero arrives as on a first entry of the floor");
  location.transition = Data::Hero::Location::Transition{from, false, std::nullopt};
  return std::nullopt;
}

// An active town portal must lead into a room of a generated floor; one that does not is switched off.
void CheckPortal(Data::Dungeon& dungeon, const std::string& at, std::vector<std::string>& repairs) {
  Data::Town::Portal& portal = dungeon.town.portal;
  if (!portal.active) return;
  const std::optional<Data::Level>& floor = dungeon.levels[static_cast<std::size_t>(portal.level)];
  std::string fault;
  if (!floor || floor->empty()) {
    fault = "floor " + std::to_string(portal.level) + " is not generated";
  } else if (!floor->GetRoomById(portal.room)) {
    fault = "no room " + std::to_string(portal.room) + " on floor " + std::to_string(portal.level);
  } else if (DataCheck::IsAbsurd(portal.position)) {
    fault = "absurd position";
  } else {
    return;
  }
  repairs.push_back(at + ".town.portal: " + fault + "; the portal is switched off");
  portal.Disable();
}

}  // namespace

std::optional<std::string> DataCheck::Run(Data& data, std::vector<std::string>& repairs) {
  if (std::optional<std::string> refusal = CheckSlots(data, repairs)) return refusal;
  for (std::size_t d = 0; d < data.dungeons.size(); ++d) {
    Data::Dungeon& dungeon = data.dungeons[d];
    const std::string at = Slot(d);
    for (std::size_t l = 0; l < dungeon.levels.size(); ++l) {
      if (!dungeon.levels[l] || dungeon.levels[l]->empty()) continue;
      if (auto refusal = CheckRooms(*dungeon.levels[l], at + ".levels[" + std::to_string(l) + "]", repairs)) {
        return refusal;
      }
    }
    for (std::size_t h = 0; h < dungeon.heroes.size(); ++h) {
      Data::Hero& hero = dungeon.heroes[h];
      const std::string heroPath = at + ".heroes[" + std::to_string(h) + "]";
      const int last = static_cast<int>(dungeon.levels.size()) - 1;
      const int deepest = std::clamp(hero.progress.maxDungeonLevel, 0, last);
      if (deepest != hero.progress.maxDungeonLevel) {
        repairs.push_back(heroPath + ".progress.maxDungeonLevel: " + std::to_string(hero.progress.maxDungeonLevel) +
                          " outside 0.." + std::to_string(last) + "; set to " + std::to_string(deepest));
        hero.progress.maxDungeonLevel = deepest;
      }
      CheckEquipments(hero, heroPath, repairs);
      if (auto refusal = CheckLocation(dungeon, hero, heroPath, repairs)) return refusal;
    }
    CheckPortal(dungeon, at, repairs);
  }
  return std::nullopt;
}

}  // namespace lf

/*
 * Draws layouts until one can carry the roles a floor needs. Generate asks mazeGenerator for a
 * grid, GenerateRooms makes the room records from it and GenerateRoomsLogic gives out the roles; a
 * refusal at any step leads to another draw. The rooms must come first, because role placement
 * searches for the Key and Special types that GenerateRooms sets. All draws share the caller's
 * Random, so refused layouts also advance it and affect what later users of it get.
 */
#include "generation/level/LevelGenerator.h"

#include <cstdlib>

#include "generation/level/DungeonLevelConfig.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

using Coordinate = Data::Room::Coordinate;
using RoomType = Data::Room::Type;
using SpecialRoom = LevelGenerator::SpecialRoom;

// GenerateRooms stores each room's connections in this order, so reordering it changes the saved
// floor; the mask does not depend on it.
constexpr Direction DIRECTIONS[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};

Coordinate Step(Direction direction) {
  const DungeonGenerator::Coordinate step = DungeonGenerator::DirectionToVector(direction);
  return {step.x, step.y};
}

// Does nothing when no room lies there. The (0, 0) fallback of FindFurtherPoint may name an empty
// cell; CheckRoles then finds the role missing.
void SetType(Data::Level& level, const Coordinate& coordinate, RoomType type) {
  if (Data::Room* room = level.GetRoomByCoordinate(coordinate)) room->type = type;
}

// Always returns false, so a check can store its reason and fail in one statement; `reason` may be
// null.
bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// The roles a floor of this kind must end with; a role given to a room and then overwritten by the
// Boss (the (0, 0) fallback of FindFurtherPoint) shows here as a missing one.
bool CheckRoles(const Data::Level& level, SpecialRoom specialRoom, std::string* reason) {
  struct Role {
    RoomType type;
    const char* name;
    bool wanted;
  };
  // A role with `wanted` false is not looked for, which does not mean it is forbidden. The door
  // check below takes entries 0 and 1, so Start and Boss must stay first.
  const Role roles[] = {
      {RoomType::Start, "Start", specialRoom != SpecialRoom::Exit},
      {RoomType::Boss, "Boss", specialRoom != SpecialRoom::Final},
      {RoomType::Exit, "Exit", specialRoom == SpecialRoom::Exit || specialRoom == SpecialRoom::AdditionalExit},
      {RoomType::Special, "Special", specialRoom == SpecialRoom::Quest || specialRoom == SpecialRoom::Final},
  };
  for (const Role& role : roles) {
    const bool present = level.GetRoomByType(role.type) != nullptr;
    if (role.wanted && !present) return Fail(reason, std::string("the floor has no ") + role.name + " room");
  }
  // The arrival and boss templates have one door (and the way up or down): a Start or Boss role on
  // a room with more doors would be built from a general template without its portal. Only the
  // (0, 0) fallback of FindFurtherPoint can put it there.
  for (const Role& role : {roles[0], roles[1]}) {
    const Data::Room* room = level.GetRoomByType(role.type);
    // An absent room is passed over here, since a wanted one has already failed in the loop above.
    if (room && room->connections.size() != 1) {
      return Fail(reason, std::string("the ") + role.name + " room has " + std::to_string(room->connections.size()) +
                              " doors, not one");
    }
  }
  return true;
}

}  // namespace

LevelGenerationResult LevelGenerator::Generate(const DungeonGeneratorConfig& config, SpecialRoom specialRoom,
                                               Direction direction, Random& random) {
  LevelGenerationResult result;
  // Returns with `attempts` still 0 and `random` not advanced.
  if (std::string error = config.RangeError(); !error.empty()) {
    result.error = "no floor: " + error;
    return result;
  }
  std::string reason;
  while (result.attempts < MAX_ATTEMPTS) {
    ++result.attempts;
    // A new record each round: GenerateRooms appends, so a reused one would keep the rooms of the
    // refused layout.
    Data::Level level;
    const Layout map = mazeGenerator.Generate(config.gridSize, config.keyRooms, config.maxRooms,
                                              specialRoom != SpecialRoom::None, direction, random);
    if (map.empty()) {
      reason = "the layout has no room";
      continue;
    }
    GenerateRooms(map, level.rooms);
    if (GenerateRoomsLogic(level, specialRoom, random, &reason)) {
      result.level = std::move(level);
      return result;
    }
  }
  result.error = "no floor after " + std::to_string(result.attempts) + " layouts (gridSize " +
                 std::to_string(config.gridSize) + ", keyRooms " + std::to_string(config.keyRooms) + ", maxRooms " +
                 std::to_string(config.maxRooms) + "): " + reason;
  return result;
}

LevelGenerationResult LevelGenerator::GenerateFloor(const DungeonLevelConfig& config, int floorIndex, int floorsCount,
                                                    Random& random) {
  const SpecialRoomChoice choice = ChooseSpecialRoom(config, floorIndex, floorsCount);
  return Generate(config.mazeConfig, choice.specialRoom, choice.direction, random);
}

LevelGenerator::SpecialRoomChoice LevelGenerator::ChooseSpecialRoom(const DungeonLevelConfig& config, int floorIndex,
                                                                    int floorsCount) {
  if (!config.specialRoom) return {SpecialRoom::None, Direction::Up};
  const Direction direction = GetDirectionByMask(config.specialRoom->mask);
  // The type is tested before the floor, so an exit template on the last floor still gives
  // AdditionalExit and not Final.
  if (config.specialRoom->type == RoomTemplateType::Exit) {
    return {floorIndex == 0 ? SpecialRoom::Exit : SpecialRoom::AdditionalExit, direction};
  }
  return {floorIndex == floorsCount - 1 ? SpecialRoom::Final : SpecialRoom::Quest, direction};
}

void LevelGenerator::GenerateRooms(const Layout& map, std::vector<Data::Room>& rooms) {
  for (int x = 0; x < map.width; ++x) {
    for (int y = 0; y < map.height; ++y) {
      const int code = map.At(x, y);
      if (code == DungeonGenerator::NONE) continue;
      // Each room is pushed before the next id is taken, so an id equals the room's index in
      // `rooms`.
      Data::Room room(static_cast<int>(rooms.size()), {x, y});
      for (Direction direction : DIRECTIONS) {
        const Coordinate step = Step(direction);
        const Coordinate neighbour{x + step.x, y + step.y};
        // Contains must come first, because cells on the border have neighbours outside the grid.
        // Any occupied neighbour counts as connected, so adjacent rooms always share a door.
        if (!map.Contains(neighbour.x, neighbour.y) || map.At(neighbour.x, neighbour.y) == DungeonGenerator::NONE) {
          continue;
        }
        // Each direction is visited once, so adding works like setting a bit: neighbours in
        // directions 0 and 2 give 1 + 4 = 5.
        room.mask += 1 << static_cast<int>(direction);
        room.connections.push_back({neighbour, direction});
      }
      if (code == DungeonGenerator::SPECIAL) {
        room.type = RoomType::Special;
      } else if (code == DungeonGenerator::KEY && room.connections.size() == 1) {
        // A key cell with more neighbours stays Default and is no candidate for a role, so a
        // layout can offer fewer key points than config.keyRooms.
        room.type = RoomType::Key;
      }
      rooms.push_back(std::move(room));
    }
  }
}

bool LevelGenerator::GenerateRoomsLogic(Data::Level& level, SpecialRoom specialRoom, Random& random,
                                        std::string* reason) {
  // Collected before any role is written, since Start and Boss replace the Key type. Key rooms
  // that get no role keep it.
  std::vector<Coordinate> keyPoints;
  for (const Data::Room& room : level.rooms) {
    if (room.type == RoomType::Key) keyPoints.push_back(room.coordinate);
  }
  const Data::Room* specialRoomRecord = level.GetRoomByType(RoomType::Special);
  const Coordinate special = specialRoomRecord ? specialRoomRecord->coordinate : Coordinate::None;
  Coordinate boss = Coordinate::None;

  // A layout without its special cell also comes here, whatever the kind; if that kind wants an
  // Exit or Special room, CheckRoles then refuses the level.
  if (specialRoom == SpecialRoom::Quest || special == Coordinate::None) {
    if (keyPoints.empty()) return Fail(reason, "no key room to start from");
    // The index stays inside the list only because the list is not empty and Range is expected to
    // leave out its upper bound.
    const Coordinate start = keyPoints[static_cast<std::size_t>(random.Range(0, static_cast<int>(keyPoints.size())))];
    boss = FindFurtherPoint(start, keyPoints);
    SetType(level, start, RoomType::Start);
  } else if (specialRoom == SpecialRoom::Final) {
    // `boss` stays None on this path, which skips the Boss step below.
    SetType(level, FindFurtherPoint(special, keyPoints), RoomType::Start);
  } else if (specialRoom == SpecialRoom::AdditionalExit) {
    SetType(level, special, RoomType::Exit);
    CoordinatePair pair;
    if (!FindFurtherPointsPair(special, keyPoints, pair)) {
      return Fail(reason, "no Start and Boss pair for the additional exit");
    }
    SetType(level, pair.pointA, RoomType::Start);
    boss = pair.pointB;
  } else if (specialRoom == SpecialRoom::Exit) {
    // No Start room: the hero from the town arrives in the Exit room, from below in the Boss room.
    SetType(level, special, RoomType::Exit);
    boss = FindFurtherPoint(special, keyPoints);
  }

  if (!(boss == Coordinate::None)) {
    Data::Room* bossRoom = level.GetRoomByCoordinate(boss);
    if (!bossRoom) {
      Log::Info("Boss room not created!");
      return Fail(reason, "Boss room not created!");
    }
    // Written last, so on a clash the Boss replaces the earlier role. If the only key point is (0,
    // 0), it becomes Start, the fallback puts the Boss there too, and CheckRoles reports the
    // missing Start.
    bossRoom->type = RoomType::Boss;
  }
  return CheckRoles(level, specialRoom, reason);
}

Data::Room::Coordinate LevelGenerator::FindFurtherPoint(const Coordinate& target,
                                                        const std::vector<Coordinate>& points) {
  Coordinate result{0, 0};
  float best = 0.0f;
  for (const Coordinate& point : points) {
    if (point == target) continue;
    const float distance = Coordinate::SqrDistance(point, target);
    // Key points arrive in x-major order, so a tie goes to the smaller x, then the smaller y.
    // Using >= instead would change the floors that existing seeds give.
    if (distance > best) {
      best = distance;
      result = point;
    }
  }
  return result;
}

bool LevelGenerator::FindFurtherPointsPair(const Coordinate& target, const std::vector<Coordinate>& points,
                                           CoordinatePair& result) {
  float best = 0.0f;
  for (const Coordinate& a : points) {
    for (const Coordinate& b : points) {
      if (a == b || a == target || b == target) continue;
      // Twice the signed area of the triangle, widened to 64 bits before multiplying. For target
      // (0, 0), a (2, 0) and b (0, 2) it is (-2 * 0) - (-2 * 2) = 4, an area of 2.
      const long long cross =
          static_cast<long long>(a.y - b.y) * (target.x - b.x) - static_cast<long long>(target.y - b.y) * (a.x - b.x);
      const float area = static_cast<float>(std::llabs(cross)) * 0.5f;
      // Each pair comes up in both orders with equal area, and only a larger one replaces the
      // best. The pair therefore keeps the order of `points`: Start gets the earlier point and
      // Boss the later.
      if (area > best) {
        best = area;
        result = {a, b};
      }
    }
  }
  // When this is false, `result` has not been written.
  return best != 0.0f;
}

}  // namespace lf

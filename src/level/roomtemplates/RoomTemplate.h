// A room template as content describes it (content/rooms/<look>/<Name>.json, format in
// docs/room-format.md): a readable grid of tiles plus the elements that need parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "level/elements/Destination.h"
#include "level/elements/SpawnGrid.h"
#include "level/rooms/Room.h"
#include "level/rooms/SpawnSpot.h"
#include "platform/json/JsonReader.h"

namespace lf {

// The characters of the grid.
namespace RoomTile {
constexpr char VOID = ' ';
constexpr char WALL = '#';
constexpr char TORCH = '*';  // a wall with a torch on its room side
constexpr char FLOOR = '.';
constexpr char PATH = ',';   // floor where traps may not be placed
constexpr char DOOR = 'D';   // on the border; its side is the border it lies on
constexpr char PILLAR = 'o';
constexpr char WATER = '~';
constexpr char LAVA = '=';
constexpr char PORTAL = 'P';
constexpr char LEVER = 'L';
constexpr char GATE = 'G';
constexpr char TRAP = 'T';   // a place for a scenario's trap
// Spawn spots: hero, item, chest, boss, citizen (townsperson), trader.
constexpr std::string_view SPOTS = "hicbnt";
// Every character a grid may hold.
constexpr std::string_view ALL = " #*.,Do~=PLGThicbnt";
}  // namespace RoomTile

// What a room template is used for on a floor.
enum class RoomRole { General, Start, Boss, Special };

struct RoomTemplate {
  struct TilePosition {
    int col = 0;
    int row = 0;
  };
  struct DoorTile {
    TilePosition tile;
    Direction direction = Direction::Up;
  };
  struct Element {
    enum class Kind { Portal, Lever, Gate, Torch, PointsArea };
    Kind kind = Kind::Portal;
    TilePosition tile;
    Destination destination = Destination::Down;  // portals
    bool entrance = false;                        // portals: walked through, not teleported
    bool startValue = true;                       // torches
    SpawnGrid spawnGrid;                          // points areas
  };

  static constexpr float DEFAULT_TILE_SIZE = 2.0f;
  static constexpr float DEFAULT_WALL_HEIGHT = 2.2f;

  std::string name;
  std::string look;
  RoomRole role = RoomRole::General;
  Room::Type type = Room::Type::Universal;
  float tileSize = DEFAULT_TILE_SIZE;
  float wallHeight = DEFAULT_WALL_HEIGHT;
  std::vector<std::string> grid;  // row 0 is the Up (+z) side
  std::optional<SpawnGrid> spawnGrid;
  std::vector<DoorTile> doors;     // in reading order
  std::vector<Element> elements;   // tile elements in reading order, then the placed ones

  int cols() const { return grid.empty() ? 0 : static_cast<int>(grid.front().size()); }
  int rows() const { return static_cast<int>(grid.size()); }
  char At(int col, int row) const;  // VOID outside the grid
  // The sum of 1 << direction over the door tiles.
  int doorMask() const;
  // The centre of a tile on the floor (y = 0), the grid centred on the room's origin.
  glm::vec3 TileCenter(int col, int row) const;
  // The spawn grid given by the template, else one point per 2 × 2 tiles over the inner floor.
  SpawnGrid EffectiveSpawnGrid() const;

  // Reads and checks a template; `name` is the file's name. Every problem is an error under the
  // reader's path naming the field (and the row and column of a tile).
  static RoomTemplate Read(const JsonReader& reader, std::string name);
};

std::optional<SpawnSpot::Type> SpotTypeOfTile(char tile);
std::string_view RoomRoleName(RoomRole role);

}  // namespace lf

// The floor map as data: tiles from the rooms, visibility and the highlight from the records, and
// the square the map camera frames around the visited rooms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "level/minimap/MiniMap.h"

namespace lf {
namespace {

using Type = Data::Room::Type;

// The defaults describe an unvisited ordinary room without doors, so a test names only what
// matters to it.
Data::Room MakeRoom(int id, int x, int y, int mask = 0, Type type = Type::Default, bool visited = false) {
  Data::Room room(id, {x, y});
  room.mask = mask;
  room.type = type;
  room.visited = visited;
  return room;
}

glm::vec3 Cell(int x, int y) { return {static_cast<float>(x), 0.0f, static_cast<float>(y)}; }

// Boss is listed twice on purpose for the lookup: the first entry has to win over the later one.
const std::array<MiniMap::Icon, 3> ICONS{{{Type::Boss, "map/icon.boss"}, {Type::Start, "map/icon.start"},
                                          {Type::Boss, "map/icon.other"}}};

TEST(MiniMap, TilesFollowTheRoomsWithTheirPatternAndIcon) {
  Data::Level level;
  level.rooms = {MakeRoom(0, 0, 0, 0b1001, Type::Start), MakeRoom(1, 0, 1, 0b0100, Type::Boss),
                 MakeRoom(2, 1, 0, 0b1000, Type::Key)};
  MiniMap map;
  // Init makes the tiles in the order of the rooms, so tiles()[i] belongs to rooms[i]. Visibility
  // is left for Update.
  map.Init(level, ICONS);
  ASSERT_EQ(map.tiles().size(), 3u);
  const MiniMapTile& start = map.tiles()[0];
  EXPECT_EQ(start.position, Cell(0, 0));
  EXPECT_EQ(MiniMapTile::PatternSprite(start.mask), "map/tile.9") << "doors Up and Left";
  EXPECT_EQ(start.icon, "map/icon.start");
  EXPECT_EQ(map.tiles()[1].icon, "map/icon.boss") << "the first icon of the type";
  EXPECT_EQ(map.tiles()[2].icon, "") << "a type without an icon entry";
  EXPECT_FALSE(start.visible) << "nothing is shown before the first update";
  EXPECT_EQ(map.FindTile(2), &map.tiles()[2]);
  EXPECT_EQ(map.FindTile(7), nullptr);
}

TEST(MiniMap, PatternSpritesCoverTheSixteenMasks) {
  // The last two cases lie outside 0 to 15 and fall back to tile 0. Keeping only the low four bits
  // would not do, since −1 would then give 15.
  const std::array<std::pair<int, const char*>, 5> cases{{{0, "map/tile.0"}, {15, "map/tile.15"}, {6, "map/tile.6"},
                                                          {16, "map/tile.0"}, {-1, "map/tile.0"}}};
  for (const auto& [mask, sprite] : cases) EXPECT_EQ(MiniMapTile::PatternSprite(mask), sprite) << mask;
}

TEST(MiniMap, OnlyVisitedRoomsShowAndTheHerosRoomIsHighlighted) {
  Data::Level level;
  level.rooms = {MakeRoom(0, 0, 0, 0, Type::Start, true), MakeRoom(1, 1, 0), MakeRoom(2, 4, 1, 0, Type::Default, true)};
  MiniMap map;
  map.Init(level, ICONS);
  map.Update(level, Cell(4, 1));
  EXPECT_TRUE(map.tiles()[0].visible);
  EXPECT_FALSE(map.tiles()[0].highlight);
  EXPECT_FALSE(map.tiles()[1].visible) << "unvisited rooms stay hidden";
  EXPECT_TRUE(map.tiles()[2].visible);
  EXPECT_TRUE(map.tiles()[2].highlight);
  // The centre is the average of the visited rooms (0, 0) and (4, 1), the unvisited one being left
  // out. The extent is the larger distance from it, 2 along x, plus half a tile: 2.5.
  EXPECT_EQ(map.centre(), glm::vec3(2.0f, 0.0f, 0.5f));
  EXPECT_FLOAT_EQ(map.extent(), 2.5f);

  // Visibility is recomputed from the records on every update.
  level.rooms[1].visited = true;
  map.Update(level, Cell(1, 0));
  EXPECT_TRUE(map.tiles()[1].visible);
  EXPECT_TRUE(map.tiles()[1].highlight);
  EXPECT_FALSE(map.tiles()[2].highlight);
}

TEST(MiniMap, TheCameraSizeIsTheExtentClampedToTheZoom) {
  Data::Level level;
  level.rooms = {MakeRoom(0, 3, 2, 0, Type::Start, true)};
  MiniMap map;
  map.Init(level, {});
  map.Update(level, Cell(3, 2));
  EXPECT_EQ(map.centre(), Cell(3, 2));
  EXPECT_FLOAT_EQ(map.extent(), 0.5f) << "one room: half a tile of margin";
  struct Case {
    Range::Float zoom;
    float size;
  };
  // An extent of 0.5 passes through the first range unchanged, is raised to 1.5 by the second and
  // is lowered to 0.3 by the third.
  const std::array<Case, 3> cases{{{{0.25f, 4.0f}, 0.5f}, {{1.5f, 4.0f}, 1.5f}, {{0.1f, 0.3f}, 0.3f}}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(map.OrthographicSize(c.zoom), c.size) << c.zoom.min << ".." << c.zoom.max;
}

TEST(MiniMap, ATeleportToAnUnvisitedRoomShowsItAtOnce) {
  // The hero's room counts as visited even before its record is marked, and the map frames it with
  // the rooms seen before, though nothing links them on the map.
  Data::Level level;
  level.rooms = {MakeRoom(0, 0, 0, 0b0010, Type::Start, true), MakeRoom(1, 1, 0, 0b1010, Type::Default, true),
                 MakeRoom(2, 2, 0, 0b1001), MakeRoom(3, 2, 4, 0b0100, Type::Boss)};
  MiniMap map;
  map.Init(level, ICONS);
  map.Update(level, Cell(2, 4));
  EXPECT_TRUE(map.tiles()[3].visible);
  EXPECT_TRUE(map.tiles()[3].highlight);
  EXPECT_FALSE(map.tiles()[2].visible) << "the rooms on the way were not walked";
  EXPECT_FALSE(map.tiles()[1].highlight);
  EXPECT_NEAR(map.centre().x, 1.0f, 1e-6f);
  // The centre is a mean and not the middle of the bounds: the z values 0, 0 and 4 give 4/3, where
  // the middle would be 2. The farthest room is then 4 − 4/3 away, and half a tile is added.
  EXPECT_NEAR(map.centre().z, 4.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(map.extent(), 4.0f - 4.0f / 3.0f + 0.5f, 1e-5f);
}

TEST(MiniMap, ABrokenLocationWithNothingVisitedFramesTheLocationAlone) {
  Data::Level level;
  level.rooms = {MakeRoom(0, 0, 0), MakeRoom(1, 1, 0)};
  MiniMap map;
  map.Init(level, {});
  // No room lies at (9, 9) and none is visited, so there is nothing to average. Dividing by a
  // count of zero would put NaN into the camera's position, and the location itself is used
  // instead.
  map.Update(level, Cell(9, 9));
  EXPECT_FALSE(map.tiles()[0].visible);
  EXPECT_FALSE(map.tiles()[1].visible);
  EXPECT_EQ(map.centre(), Cell(9, 9));
  EXPECT_FLOAT_EQ(map.extent(), 0.5f);
  EXPECT_FALSE(std::isnan(map.centre().x));
}

TEST(MiniMap, AThirtyRoomFloorFitsInTheFramedSquare) {
  Data::Level level;
  for (int x = 0; x < 6; ++x) {
    // The ids x * 5 + y run from 0 to 29 without repeats, and the rooms fill x from 2 to 7 and y
    // from 1 to 5.
    for (int y = 0; y < 5; ++y) level.rooms.push_back(MakeRoom(x * 5 + y, x + 2, y + 1, 0b1111, Type::Default, true));
  }
  MiniMap map;
  map.Init(level, ICONS);
  map.Update(level, Cell(4, 3));
  EXPECT_EQ(map.centre(), glm::vec3(4.5f, 0.0f, 3.0f));
  // Half the width is 2.5 and half the depth is 2. The larger one plus half a tile gives 3.
  EXPECT_FLOAT_EQ(map.extent(), 3.0f);
  int highlighted = 0;
  for (const MiniMapTile& tile : map.tiles()) {
    EXPECT_TRUE(tile.visible);
    // Adds one for a highlighted tile, so the sum shows that exactly one room is marked.
    highlighted += tile.highlight;
    EXPECT_LE(std::abs(tile.position.x - map.centre().x) + 0.5f, map.extent());
    EXPECT_LE(std::abs(tile.position.z - map.centre().z) + 0.5f, map.extent());
  }
  EXPECT_EQ(highlighted, 1);
  EXPECT_FLOAT_EQ(map.OrthographicSize({0.5f, 2.5f}), 2.5f) << "a big floor is framed at the widest zoom";
}

TEST(MiniMap, ACameraClampedBelowTheExtentStillShowsTheHerosRoom) {
  // Visited rooms from x = 0 to x = 8 on one row: centre 4, extent 4.5.
  Data::Level level;
  for (int x = 0; x <= 8; ++x) level.rooms.push_back(MakeRoom(x, x, 0, 0b1010, Type::Default, true));
  MiniMap map;
  map.Init(level, {});
  struct Case {
    int here;
    float size;
    float centreX;
  };
  // The camera moves away from the plain centre only as far as it must to keep the hero's whole
  // tile in view, which is at most size − 0.5. For the room at 0 with size 2, that moves it from 4
  // to 0 + 1.5 = 1.5.
  const std::array<Case, 5> cases{{{4, 2.0f, 4.0f},    // in view already
                                   {8, 2.0f, 6.5f},    // moved just enough: 8 - (2 - 0.5)
                                   {0, 2.0f, 1.5f},
                                   {8, 4.5f, 4.0f},    // the zoom holds the extent: the plain centre
                                   {8, 0.5f, 8.0f}}};  // one tile: on the hero's room
  for (const Case& c : cases) {
    // CameraCentre works from the location and centre of the last Update, so Update has to come
    // first for each case.
    map.Update(level, Cell(c.here, 0));
    const glm::vec3 centre = map.CameraCentre(c.size);
    EXPECT_FLOAT_EQ(centre.x, c.centreX) << c.here << " at size " << c.size;
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
  }
}

TEST(MiniMap, ALevelThatGrewIsTiledAgain) {
  Data::Level level;
  level.rooms = {MakeRoom(0, 0, 0, 0, Type::Start, true)};
  MiniMap map;
  map.Init(level, ICONS);
  level.rooms.push_back(MakeRoom(1, 0, 1, 0, Type::Boss, true));
  // There is no second Init: Update finds a room without a tile and makes the tiles again before
  // it sets visibility and highlight.
  map.Update(level, Cell(0, 1));
  ASSERT_EQ(map.tiles().size(), 2u);
  EXPECT_EQ(map.tiles()[1].icon, "map/icon.boss") << "the icons given to Init are kept";
  EXPECT_TRUE(map.tiles()[1].highlight);
}

}  // namespace
}  // namespace lf

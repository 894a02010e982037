// The scripted player's way across a floor's rooms.
#include <gtest/gtest.h>

#include "autoplay/FloorRoute.h"

namespace lf {
namespace {

using Coordinate = Data::Room::Coordinate;

// A floor from cells and the connections between them (both ways).
Data::Level MakeFloor(const std::vector<Coordinate>& cells, const std::vector<std::pair<int, int>>& links) {
  // A room's id is its index in `cells`, so the numbers in `links`, in the floor's drawing and in
  // the expected steps all name the same room.
  Data::Level floor;
  for (std::size_t i = 0; i < cells.size(); ++i) floor.rooms.emplace_back(static_cast<int>(i), cells[i]);
  // y is compared before x, so only cells that share a row or a column get a meaningful direction;
  // a diagonal pair would come out as Up or Down.
  const auto direction = [](const Coordinate& from, const Coordinate& to) {
    if (to.y > from.y) return Direction::Up;
    if (to.x > from.x) return Direction::Right;
    if (to.y < from.y) return Direction::Down;
    return Direction::Left;
  };
  for (const auto& [a, b] : links) {
    Data::Room& ra = floor.rooms[static_cast<std::size_t>(a)];
    Data::Room& rb = floor.rooms[static_cast<std::size_t>(b)];
    // The connections lie in the order of `links`, which matters where two ways are equally long:
    // the search is expected to take the first one listed.
    ra.connections.push_back({rb.coordinate, direction(ra.coordinate, rb.coordinate)});
    rb.connections.push_back({ra.coordinate, direction(rb.coordinate, ra.coordinate)});
  }
  return floor;
}

// 0 (0,0) - 1 (1,0) - 2 (2,0)
//           |
//           3 (1,1) - 4 (2,1)
Data::Level Floor() { return MakeFloor({{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}}, {{0, 1}, {1, 2}, {1, 3}, {3, 4}}); }

// `length` counts the doors to the target, while `direction` is only the first of them. From room
// 0 to room 4 the way is Right to 1, Up to 3, Right to 4, hence {Right, 4, 3}.
TEST(FloorRoute, FindsTheFirstDoorTowardTheNearestWantedRoom) {
  const Data::Level floor = Floor();
  struct Case {
    const char* name;
    int from;
    std::set<int> avoid;
    std::set<int> wanted;
    std::optional<FloorStep> expected;
  };
  const std::vector<Case> cases = {
      {"a neighbour", 0, {}, {1}, FloorStep{Direction::Right, 1, 1}},
      {"two rooms away, through the first door", 0, {}, {4}, FloorStep{Direction::Right, 4, 3}},
      {"the nearest of several", 1, {}, {0, 4}, FloorStep{Direction::Left, 0, 1}},
      {"upward", 1, {}, {4}, FloorStep{Direction::Up, 4, 2}},
      {"the room the hero stands in is not a goal", 2, {}, {2}, std::nullopt},
      {"a way only through an avoided room is none", 0, {1}, {4}, std::nullopt},
      {"an avoided room that is wanted is still reached", 0, {1}, {1}, FloorStep{Direction::Right, 1, 1}},
      {"an avoided room beside the way does not matter", 0, {2}, {4}, FloorStep{Direction::Right, 4, 3}},
      {"nothing wanted", 0, {}, {}, std::nullopt},
      {"an unknown start room", 9, {}, {1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FloorStep> step =
        FindFloorStep(floor, c.from, c.avoid, [&](const Data::Room& room) { return c.wanted.contains(room.id); });
    // Both being empty is a pass as well, so the loop moves on below before `step` is
    // dereferenced. A mismatch ends the whole test, and the trace names the case that did it.
    ASSERT_EQ(step.has_value(), c.expected.has_value());
    if (!step) continue;
    EXPECT_EQ(step->direction, c.expected->direction);
    EXPECT_EQ(step->targetRoom, c.expected->targetRoom);
    EXPECT_EQ(step->length, c.expected->length);
  }
}

TEST(FloorRoute, EqualWaysFollowTheConnectionsOrder) {
  // 0 in the middle, 1 above and 2 to the right, both wanted and one door away: the first listed wins.
  const Data::Level floor = MakeFloor({{1, 1}, {1, 2}, {2, 1}}, {{0, 2}, {0, 1}});
  // Each room but the start is wanted, and the link to room 2 is listed before the link to room 1,
  // so the lower id must not win the tie.
  const auto step = FindFloorStep(floor, 0, {}, [](const Data::Room& room) { return room.id != 0; });
  ASSERT_TRUE(step);
  EXPECT_EQ(step->targetRoom, 2);
  EXPECT_EQ(step->direction, Direction::Right);
}

}  // namespace
}  // namespace lf

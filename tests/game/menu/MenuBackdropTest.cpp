// The menu's backdrop by the deepest floor reached: the deepest band whose start is at or above it.
#include <gtest/gtest.h>

#include "game/menu/MenuBackdrop.h"

namespace lf {
namespace {

TEST(MenuBackdrop, TheDeepestBandStartedIsChosenAtEachBound) {
  const std::vector<int> bands{0, 5, 10};  // caves, temple, dungeon
  struct Case {
    int maxDungeonLevel;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1}, {9, 1}, {10, 2}, {14, 2}, {99, 2}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDungeonLevel);
    EXPECT_EQ(MenuBackdrop::Choose(bands, c.maxDungeonLevel), c.expected);
  }
  EXPECT_EQ(MenuBackdrop::Choose({}, 3), std::nullopt);
  EXPECT_EQ(MenuBackdrop::Choose({2, 6}, 1), std::nullopt) << "no band starts this high";
}

}  // namespace
}  // namespace lf

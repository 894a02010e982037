// The final score: rooms × 5 + kills × 1, nothing for chests, traps or time.
#include <gtest/gtest.h>

#include <limits>

#include "game/statistics/FinalController.h"

namespace lf {
namespace {

TEST(FinalScore, RoomsAndKillsOnly) {
  const FinalController::ScoreController score;
  struct Case {
    int rooms, kills, expected;
  };
  const Case cases[] = {
      {40, 120, 320},
      {12, 0, 60},  // a game with no kills
      {0, 0, 0},
      {-3, 7, 7},  // a damaged count is no negative score
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rooms) + " rooms, " + std::to_string(c.kills) + " kills");
    EXPECT_EQ(score.GetScore(c.rooms, c.kills), c.expected);
  }
  EXPECT_EQ(score.GetScore(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max()) << "no overflow";
}

}  // namespace
}  // namespace lf

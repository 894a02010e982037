// The social cache: read back from "social.data", written and flushed when it changes, never
// again when it does not, and an unreadable cache starts empty.
#include <gtest/gtest.h>

#include "game/statistics/PlayerSocialController.h"
#include "platform/store/MemoryStore.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// The same MemoryStore is handed to two runtimes in turn. The end of the inner block stands for
// closing the game, so the second runtime can get the score back only through the store.
TEST(PlayerSocialController, AReportedScoreIsStoredAtOnceAndReadAfterARestart) {
  MemoryStore store;
  {
    test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
    PlayerSocialController* social = PlayerSocialController::Load(game.runtime());
    ASSERT_EQ(PlayerSocialController::Find(game.runtime()), social);
    EXPECT_TRUE(social->data().cachedScores.empty());
    EXPECT_FALSE(store.HasKey(PlayerSocialController::DATA_KEY)) << "nothing changed, nothing written";
    social->ReportScore(320);
    ASSERT_TRUE(store.HasKey(PlayerSocialController::DATA_KEY)) << "flushed when it changed";
  }
  test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
  PlayerSocialController* social = PlayerSocialController::Load(game.runtime());
  EXPECT_EQ(social->data().cachedScores, std::vector<int>{320});
}

TEST(PlayerSocialController, AnUnreadableCacheStartsEmptyAndTheCacheStaysSmall) {
  // Four ways to be unreadable: no JSON at all, an array where an object belongs, a string among
  // the scores, and a number for the achievements. Each must refuse the whole cache, not just the
  // bad entry.
  for (const char* text : {"not json", "[1,2]", "{\"cachedScores\": [\"a\"]}", "{\"reportedAchivements\": 5}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(PlayerSocialController::Data::FromJson(text).has_value());
  }
  MemoryStore store;
  // Cut off in the middle of the list. The 1 and 2 before the break must not be salvaged, so Load
  // has to come up empty.
  store.SetString(PlayerSocialController::DATA_KEY, "{\"cachedScores\": [1, 2");
  test::GameTestRuntime game(test::GameTestRuntime::Options{.store = &store});
  PlayerSocialController* social = PlayerSocialController::Load(game.runtime());
  EXPECT_TRUE(social->data().cachedScores.empty());
  // Reports 0 to 39. The size must then equal the cap and the last entry must be 39, so older
  // scores make way for newer ones.
  for (int i = 0; i < 40; ++i) social->ReportScore(i);
  ASSERT_EQ(social->data().cachedScores.size(), PlayerSocialController::MAX_CACHED_SCORES);
  EXPECT_EQ(social->data().cachedScores.back(), 39) << "the newest kept";
  // Parses the stored text again: the trimmed list must have reached the store, not just memory.
  const std::optional<PlayerSocialController::Data> stored =
      PlayerSocialController::Data::FromJson(store.GetString(PlayerSocialController::DATA_KEY));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, social->data());
}

}  // namespace
}  // namespace lf

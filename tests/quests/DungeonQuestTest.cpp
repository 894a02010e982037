// Dungeon quests: state kept in the save tree by the quest's name, whole-item collection progress,
// the resurrection quest and the quest content.
#include <gtest/gtest.h>

#include "quests/DungeonQuest.h"
#include "quests/QuestsConfig.h"

namespace lf {
namespace {

// Checks that quests keep their state in the save tree under their name and not in themselves.
// Each quest gets a function that returns the tree, and Saved looks into the same tree to see what
// was really stored. The quests hold on to this fixture through that function, so they must not
// outlive it. The last test stands apart and reads quest content with deliberate faults.
class QuestTest : public ::testing::Test {
 protected:
  // The resurrection test needs a hero whose location it can change.
  QuestTest() { tree_.dungeons[0].heroes.emplace_back(); }
  QuestDataSource Source() { return [this] { return &tree_; }; }
  const Data::Quest* Saved(std::string_view id) const { return tree_.dungeons[0].GetQuest(id); }

  Data tree_{1};
};

TEST_F(QuestTest, ReadingCreatesNothingAndWritingCreatesTheEntry) {
  DungeonQuest quest("QuestBoss", Source());
  int updates = 0;
  auto subscription = quest.onUpdated.Subscribe([&](DungeonQuest&) { ++updates; });
  EXPECT_EQ(quest.GetProgress(), 0.0f);
  EXPECT_FALSE(quest.IsRewarded());
  EXPECT_FALSE(quest.IsComplete());
  // Three questions have been asked by now, and none of them may leave an entry in the save.
  EXPECT_EQ(Saved("QuestBoss"), nullptr);

  quest.SetProgress(1.5f);
  ASSERT_NE(Saved("QuestBoss"), nullptr);
  EXPECT_EQ(Saved("QuestBoss")->progress, 1.5f) << "stored unclamped";
  EXPECT_TRUE(quest.IsComplete());

  DungeonQuest other("QuestOther", Source());
  other.SetProgress(0.3f);
  other.Finish();
  EXPECT_TRUE(other.IsRewarded());
  EXPECT_FALSE(other.IsComplete()) << "finishing leaves the progress alone";
  // The subscription is on the first quest alone, so its single SetProgress counts and the changes
  // to the other quest do not.
  EXPECT_EQ(updates, 1);

  // A source without a tree reads as progress 0, and a write is dropped.
  DungeonQuest nowhere("QuestBoss", [] { return nullptr; });
  EXPECT_EQ(nowhere.GetProgress(), 0.0f);
  nowhere.SetProgress(1.0f);  // nothing to write into, nothing breaks
}

TEST_F(QuestTest, CollectionProgressCountsWholeItemsAndRewardsEachHandIn) {
  CollectionQuest quest("QuestHerbs", Source());
  quest.items = {"Herb", "Herb", "Root", "Bone", "Fang", "Eye", "Claw"};  // 7: 1/7 does not sum to 1 in floats
  quest.progressRewards = {10, 20, 30};
  std::vector<float> progress;
  int coins = 0;
  for (std::size_t i = 0; i < quest.items.size(); ++i) {
    CollectionQuest::HandIn result = quest.HandInItem(quest.items[i]);
    ASSERT_TRUE(result.accepted);
    coins += result.coins;
    progress.push_back(quest.GetProgress());
    // Only the seventh hand-in may report completion, so a caller can act on it exactly once.
    EXPECT_EQ(result.completed, i + 1 == quest.items.size());
    EXPECT_EQ(quest.collectedCount(), static_cast<int>(i + 1));
  }
  EXPECT_EQ(progress.back(), 1.0f) << "exactly complete at the last item";
  EXPECT_TRUE(quest.IsComplete());
  EXPECT_TRUE(quest.IsRewarded());
  // Six amounts, 80 in all, for seven hand-ins. Both Herbs stand at 10, the amount at the first
  // Herb's position, so the 20 at position 1 goes unused.
  EXPECT_EQ(coins, 10 + 10 + 30 + 10 + 10 + 10) << "rewards by position, the first amount for the rest";
  EXPECT_FALSE(quest.HandInItem("Herb").accepted) << "once rewarded it takes nothing more";

  CollectionQuest four("QuestFour", Source());
  four.items = {"A", "B", "C", "D"};
  four.progressRewards = {5};
  std::vector<float> steps;
  for (const char* item : {"A", "B", "C", "D"}) {
    four.HandInItem(item);
    steps.push_back(four.GetProgress());
  }
  // Quarters are exact in floats, so the steps can be compared without a tolerance.
  EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  // An item the quest does not list gets the first amount as well.
  EXPECT_EQ(four.GetProgressReward("Unknown"), 5);
}

TEST_F(QuestTest, TheResurrectQuestCompletesAfterAResurrectionAndSaysSo) {
  ResurrectQuest quest("QuestResurrect", Source());
  int updates = 0;
  auto subscription = quest.onUpdated.Subscribe([&](DungeonQuest&) { ++updates; });
  EXPECT_FALSE(quest.IsComplete());
  EXPECT_EQ(updates, 0);
  // Changes the tree directly without telling the quest. The next IsComplete has to notice it,
  // store progress 1 and announce the change, so that call is more than a plain read.
  tree_.dungeons[0].hero().location.Resurrect();
  EXPECT_TRUE(quest.IsComplete());
  EXPECT_EQ(updates, 1) << "the change of progress is announced";
  EXPECT_EQ(Saved("QuestResurrect")->progress, 1.0f);
  EXPECT_TRUE(quest.IsComplete());
  // Asking again finds the progress already stored, so nothing is announced a second time.
  EXPECT_EQ(updates, 1);

  ResurrectQuest nowhere("QuestResurrect", [] { return nullptr; });
  EXPECT_FALSE(nowhere.IsComplete());
}

TEST(QuestsConfigTest, ReadingNamesBadEntries) {
  const Json json = Json::parse(R"({"quests": [
    {"name": "A", "kind": "Collection", "items": ["X"], "progressRewards": [-1]},
    {"name": "A", "kind": "Unknown"},
    {"kind": "Collection"}]})");
  JsonErrors errors;
  QuestsConfig config = QuestsConfig::Read(JsonReader(json, errors, "quests/Quests.json"));
  std::vector<std::string> lines;
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  auto has = [&](const std::string& prefix) {
    // rfind from position 0 can match only at the start of a line, so each path has to open its
    // message.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("quests/Quests.json.quests[0].progressRewards[0]"));
  EXPECT_TRUE(has("quests/Quests.json.quests[1].name"));
  // The second entry has two faults, a repeated name and an unknown kind. Both must be reported,
  // so reading may not stop at the first.
  EXPECT_TRUE(has("quests/Quests.json.quests[1].kind"));
  EXPECT_TRUE(has("quests/Quests.json.quests[2].name"));
  EXPECT_TRUE(has("quests/Quests.json.quests[2].items"));
  EXPECT_TRUE(has("quests/Quests.json.quests[2].progressRewards"));
  // The first entry stays usable in spite of its negative reward. An empty source is enough here
  // because only the kind is asked for.
  EXPECT_EQ(MakeQuest(config.quests[0], {})->kind(), DungeonQuest::Kind::Collection);
}

}  // namespace
}  // namespace lf

// The dungeon quests of the game (content/quests/Quests.json), as plain records, and the live quest
// objects built from them.
//
//   {"quests": [
//     {"name": "QuestHerbs", "kind": "Collection", "id": "questherbs", "rewardItem": "ItemAmuletGreen",
//      "items": ["ItemQuestHerb", "ItemQuestHerb", "ItemQuestRoot"],
//      "progressRewardItem": "ItemCoinSmall", "progressRewards": [20, 20, 30]},
//     {"name": "QuestResurrect", "kind": "Resurrect", "id": "questresurrect"},
//     {"name": "QuestBoss1", "kind": "Plain", "id": "questboss1", "rewardItem": "ItemSwordIron"}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonReader.h"
#include "quests/DungeonQuest.h"

namespace lf {

struct QuestConfig {
  std::string name;
  DungeonQuest::Kind kind = DungeonQuest::Kind::Plain;
  std::string id;
  std::string rewardItem;
  // Collection quests.
  std::vector<std::string> items;
  std::string progressRewardItem;
  std::vector<int> progressRewards;
};

struct QuestsConfig {
  static constexpr const char* PATH = "quests/Quests";

  std::vector<QuestConfig> quests;

  const QuestConfig* Find(std::string_view name) const;

  // Every error names the file and field: unknown kinds, a quest without a name or with a name
  // used twice, a collection quest without items or without reward amounts, negative amounts.
  static QuestsConfig Read(const JsonReader& reader);
};

// A live quest made from its record, reading its state through source.
std::unique_ptr<DungeonQuest> MakeQuest(const QuestConfig& config, QuestDataSource source);

}  // namespace lf

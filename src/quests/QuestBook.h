// The game's dungeon quests, one live object per quest of content/quests/Quests.json, reading their
// state from the save holder (GameResources). One per game, kept across scene loads, found by
// QuestBook::Find like the other singletons.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "quests/QuestsConfig.h"

namespace lf {

class Runtime;

class QuestBook : public Component {
 public:
  static constexpr const char* NAME = "QuestBook";

  // The remembered instance; else one found in the scenes; else a new one on a node "QuestBook"
  // that survives scene loads, with the quests read from the content (a content error is logged
  // and leaves the quests that read).
  static QuestBook* Find(Runtime& runtime);

  // Replaces the quests with those of config, reading the tree through source.
  void Init(const QuestsConfig& config, QuestDataSource source);

  // The quest of that name, or nullptr.
  DungeonQuest* Get(std::string_view name) const;
  const std::vector<std::unique_ptr<DungeonQuest>>& quests() const { return quests_; }

 private:
  std::vector<std::unique_ptr<DungeonQuest>> quests_;
};

}  // namespace lf

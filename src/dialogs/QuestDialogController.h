// A speaker tied to a dungeon quest: the start topic until the quest is complete, then the complete
// topic until it is rewarded, then one of the finished topics (drawn, both ends included).
#pragma once

#include <string>

#include "core/math/Range.h"
#include "dialogs/TopicDialogController.h"

namespace lf {

class DungeonQuest;

class QuestDialogController : public TopicDialogController {
 public:
  DungeonQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  int startQuestTopic = 0;
  int completeQuestTopic = 1;
  Range::Int finishedQuestTopic{2, 2};

  // False without a quest or when the chosen topic has no lines.
  bool InitDialog(Node& hero) override;
  // The topic the quest's state selects now (drawing for a rewarded quest).
  int ChooseTopic();

  void Configure(const ComponentConfig& config) override;

 private:
  DungeonQuest* FindQuest();
};

}  // namespace lf

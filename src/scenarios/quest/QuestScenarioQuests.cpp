/*
 * Looks the quest up afresh on each call, keeping no pointer to it, and completes it only when the
 * lookup succeeds.
 */
#include "scenarios/quest/QuestScenarioQuests.h"

#include "platform/log/Log.h"
#include "quests/DungeonQuest.h"
#include "quests/QuestBook.h"

namespace lf {

DungeonQuest* FindQuest(Runtime& runtime, const std::string& name) {
  if (name.empty()) return nullptr;
  QuestBook* book = QuestBook::Find(runtime);
  DungeonQuest* quest = book ? book->Get(name) : nullptr;
  // A missing book and an unknown name both end here; an empty name has already returned silently.
  if (!quest) Log::Error("Quest \"" + name + "\" not found for a quest room");
  return quest;
}

void CompleteQuest(Runtime& runtime, const std::string& name) {
  if (DungeonQuest* quest = FindQuest(runtime, name)) quest->Complete();
}

}  // namespace lf

// Topics by the quest's state.
#include "dialogs/QuestDialogController.h"

#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "quests/QuestBook.h"

namespace lf {

// The first successful lookup is kept in quest, and a quest set directly is never looked up. A
// failed lookup stores no quest, so the next call tries again.
DungeonQuest* QuestDialogController::FindQuest() {
  if (!quest && !questName.empty()) {
    if (QuestBook* book = QuestBook::Find(runtime())) quest = book->Get(questName);
  }
  return quest;
}

// Rewarded is tested before complete, so a rewarded quest gets a finished topic even if it still
// counts as complete.
int QuestDialogController::ChooseTopic() {
  DungeonQuest* q = FindQuest();
  if (!q) return startQuestTopic;
  // The + 1 makes the upper end reachable: the default {2, 2} calls Range(2, 3), which gives 2.
  if (q->IsRewarded()) return runtime().random().Range(finishedQuestTopic.min, finishedQuestTopic.max + 1);
  if (q->IsComplete()) return completeQuestTopic;
  return startQuestTopic;
}

bool QuestDialogController::InitDialog(Node& /*hero*/) {
  if (!FindQuest()) return false;
  return BeginTopic(ChooseTopic());
}

void QuestDialogController::Configure(const ComponentConfig& config) {
  TopicDialogController::Configure(config);
  const JsonReader& f = config.fields();
  questName = f.String("quest", questName);
  startQuestTopic = f.Int("startQuestTopic", startQuestTopic);
  completeQuestTopic = f.Int("completeQuestTopic", completeQuestTopic);
  // Read only when present, so the default range survives.
  if (f.Has("finishedQuestTopic")) finishedQuestTopic = Range::Int::Read(f.Object("finishedQuestTopic"));
}

}  // namespace lf

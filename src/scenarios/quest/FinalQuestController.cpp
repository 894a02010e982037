/*
 * Shows and hides the two platforms as the fight goes from Init through Run to Finish; a platform
 * that is not set is skipped, and no progress is stored here.
 */
#include "scenarios/quest/FinalQuestController.h"

#include "level/mechanisms/QuestRoomPlatform.h"

namespace lf {

void FinalQuestController::Init(bool completed) {
  if (QuestRoomPlatform* entrance = entrancePlatform.Get()) entrance->Show();
  if (QuestRoomPlatform* exit = exitPlatform.Get()) {
    if (completed) {
      exit->Show();
    } else {
      exit->Hide();
    }
  }
}

void FinalQuestController::Run() {
  if (QuestRoomPlatform* entrance = entrancePlatform.Get()) entrance->Hide();
}

void FinalQuestController::Finish() {
  if (QuestRoomPlatform* exit = exitPlatform.Get()) exit->Show();
}

}  // namespace lf

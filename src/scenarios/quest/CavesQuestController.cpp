/*
 * Ties the quest's levers to its platforms and switches all the mechanisms together. Init hands
 * out the room and the lever callbacks and so belongs before Run, which sinks the platforms and
 * enables levers and traps. During the quest each lever raises its own platform, and Finish raises
 * them all. References to mechanisms that are gone are skipped throughout.
 */
#include "scenarios/quest/CavesQuestController.h"

#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "level/rooms/Room.h"

namespace lf {

void CavesQuestController::Init(Room& room, Callback callback) {
  QuestScenarioController::Init(std::move(callback));
  // The lever callbacks hold a weak reference, so a lever that outlives the controller finds it
  // null and does nothing.
  const Weak<CavesQuestController> self(this);
  for (const Weak<QuestRoomLever>& weak : levers) {
    QuestRoomLever* lever = weak.Get();
    if (!lever) continue;
    lever->Init(room, {}, [self](QuestRoomLever& pulled) {
      CavesQuestController* controller = self.Get();
      if (!controller) return;
      if (QuestRoomPlatform* platform = controller->PlatformOf(pulled)) platform->Show();
    });
  }
  for (const Weak<QuestRoomTrapLava>& weak : traps) {
    if (QuestRoomTrapLava* trap = weak.Get()) trap->Init(room);
  }
}

QuestRoomPlatform* CavesQuestController::PlatformOf(const QuestRoomLever& lever) const {
  for (const PlatformLever& pair : platformLevers) {
    // Levers are matched by address. The search ends at the first match even if that pair's
    // platform is gone, and the caller then has nothing to show.
    if (pair.lever.Get() == &lever) return pair.platform.Get();
  }
  return nullptr;
}

void CavesQuestController::Run() {
  for (const Weak<QuestRoomPlatform>& weak : platforms) {
    if (QuestRoomPlatform* platform = weak.Get()) platform->Hide();
  }
  for (const Weak<QuestRoomLever>& weak : levers) {
    if (QuestRoomLever* lever = weak.Get()) lever->SetStageTrigger(true);
  }
  for (const Weak<QuestRoomTrapLava>& weak : traps) {
    if (QuestRoomTrapLava* trap = weak.Get()) trap->SetStageTrigger(true);
  }
}

void CavesQuestController::Finish() {
  for (const Weak<QuestRoomPlatform>& weak : platforms) {
    if (QuestRoomPlatform* platform = weak.Get()) platform->Show();
  }
  for (const Weak<QuestRoomLever>& weak : levers) {
    if (QuestRoomLever* lever = weak.Get()) lever->SetStageTrigger(false);
  }
  for (const Weak<QuestRoomTrapLava>& weak : traps) {
    if (QuestRoomTrapLava* trap = weak.Get()) trap->SetStageTrigger(false);
  }
  // The base class comes last, so the mechanisms are already at rest when the quest is reported as
  // finished.
  QuestScenarioController::Finish();
}

}  // namespace lf

/*
 * Turns lever positions into a stage index and drives the room from one stage to the next. Init
 * connects the levers and blocks and must come before Run, which draws the shift and enters the
 * first stage. From then on a lever's first callback locks all levers, its second changes the
 * stage, and the blocks' reports count down until the levers are given back. Finish sets a flag
 * that blocks further stage changes and keeps the levers locked.
 */
#include "scenarios/quest/TempleQuestController.h"

#include <algorithm>

#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomTrap.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"

namespace lf {

bool TempleQuestController::ValidStages(int stagesCount, int correct) {
  return stagesCount >= 2 && correct >= 0 && correct < stagesCount;
}

void TempleQuestController::Init(Room& room, Callback callback) {
  QuestScenarioController::Init(std::move(callback));
  // ChangeStage and EnableLevers return early while this flag is set, so a controller finished
  // earlier becomes playable again only through Init.
  finished_ = false;
  // The callbacks hold a weak reference, so a lever or block that outlives the controller calls
  // into nothing.
  const Weak<TempleQuestController> self(this);
  for (const Weak<QuestRoomLever>& weak : levers) {
    QuestRoomLever* lever = weak.Get();
    if (!lever) continue;
    lever->Init(
        room,
        [self](QuestRoomLever&) {
          if (TempleQuestController* controller = self.Get()) controller->DisableLevers();
        },
        [self](QuestRoomLever&) {
          if (TempleQuestController* controller = self.Get()) controller->ChangeStage();
        });
  }
  for (const Weak<QuestRoomBlock>& weak : blocks) {
    if (QuestRoomBlock* block = weak.Get()) {
      block->Init([self] {
        if (TempleQuestController* controller = self.Get()) controller->OnBlockMoved();
      });
    }
  }
}

int TempleQuestController::StageIndex() const {
  const int count = static_cast<int>(stages.size());
  if (count == 0) return -1;
  int mask = 0;
  for (std::size_t i = 0; i < levers.size(); ++i) {
    // A lever that is gone counts as off, and the others keep their bits because i still advances.
    const QuestRoomLever* lever = levers[i].Get();
    if (lever && lever->isTurnedOn()) mask |= 1 << i;
  }
  // With levers 0 and 2 on, the mask is 1 + 4 = 5; a shift of 4 among 8 stages gives 9 % 8 = stage
  // 1.
  return (mask + randomShift_) % count;
}

void TempleQuestController::Run() {
  const int count = static_cast<int>(stages.size());
  if (!ValidStages(count, correctStage)) {
    // Drawing a shift would never end (one stage) or divide by zero (none): refused by validate.
    Log::Error("Temple quest: " + std::to_string(count) + " stages with correct stage " +
               std::to_string(correctStage) + " make no puzzle");
    DisableLevers();
    return;
  }
  Random& random = runtime().random();
  // With every lever off the mask is 0 and the shift alone is the stage, so a draw equal to
  // correctStage is repeated. ValidStages guarantees another value to draw.
  do {
    randomShift_ = random.Range(0, count);
  } while (randomShift_ % count == correctStage);
  // The levers wait for the start stage's blocks like for any other stage.
  DisableLevers();
  ChangeStage();
}

void TempleQuestController::ChangeStage() {
  if (finished_) return;
  const int index = StageIndex();
  if (index < 0) return;
  currentStage_ = index;
  RoomScenarioStage::ElementsPack& stage = stages[static_cast<std::size_t>(index)];
  // The blocks this stage moves, counted before they start: a stage that moves none gives the
  // levers back at once instead of waiting for a block that never reports.
  std::vector<const QuestRoomBlock*> moving;
  for (const RoomScenarioStage::Elements& pack : stage.packs) {
    for (const Weak<RoomElement>& element : pack.elements) {
      const auto* block = dynamic_cast<const QuestRoomBlock*>(element.Get());
      if (!block || block->isMoving() || block->isTriggered() == pack.value) continue;
      // A block listed in several packs is counted once.
      if (std::find(moving.begin(), moving.end(), block) == moving.end()) moving.push_back(block);
    }
  }
  // Set before Trigger, so that a block reporting from inside that call already finds itself
  // counted.
  movingBlocks_ = static_cast<int>(moving.size());
  stage.Trigger();
  if (movingBlocks_ == 0) EnableLevers();
}

void TempleQuestController::OnBlockMoved() {
  // With two blocks moving, the first report leaves 1 and returns; the second reaches 0 and frees
  // the levers. The first test keeps the count from going negative.
  if (movingBlocks_ > 0 && --movingBlocks_ > 0) return;
  EnableLevers();
}

void TempleQuestController::DisableLevers() {
  for (const Weak<QuestRoomLever>& weak : levers) {
    if (QuestRoomLever* lever = weak.Get()) lever->SetStageTrigger(false);
  }
}

void TempleQuestController::EnableLevers() {
  if (finished_) return;
  for (const Weak<QuestRoomLever>& weak : levers) {
    if (QuestRoomLever* lever = weak.Get()) lever->SetStageTrigger(true);
  }
}

void TempleQuestController::Finish() {
  // Set first, so that a block reporting after the end cannot free the levers again.
  finished_ = true;
  for (const Weak<QuestRoomTrap>& weak : traps) {
    if (QuestRoomTrap* trap = weak.Get()) trap->SetStageTrigger(false);
  }
  DisableLevers();
  QuestScenarioController::Finish();
}

}  // namespace lf

// The temple quest's mechanisms: levers whose positions, read as a bit mask, pick one of the
// room's stages (packs of blocks raised or lowered and traps armed or disarmed), shifted by a
// random draw so that the room never starts in its correct stage. Pulling a lever disables every
// lever until the new stage's blocks have finished moving.
#pragma once

#include <vector>

#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenarioStage.h"
#include "scenarios/quest/QuestScenarioController.h"

namespace lf {

class QuestRoomBlock;
class QuestRoomLever;
class QuestRoomTrap;
class Room;

class TempleQuestController : public QuestScenarioController {
 public:
  std::vector<Weak<QuestRoomLever>> levers;  // lever i is bit i of the mask
  std::vector<Weak<QuestRoomBlock>> blocks;
  std::vector<Weak<QuestRoomTrap>> traps;
  std::vector<RoomScenarioStage::ElementsPack> stages;
  int correctStage = 5;

  // Whether a number of stages and a correct stage can make a puzzle: at least two stages (one
  // of them the correct one, another the start), the correct one among them.
  static bool ValidStages(int stagesCount, int correctStage);

  void Init(Room& room, Callback callback);
  // Draws the shift (never landing the all-off start on the correct stage), then changes stage.
  // Stages that cannot make a puzzle leave the room as it is, its levers disabled.
  void Run() override;
  // Every trap and lever disabled; then the callback.
  void Finish() override;

  // (mask of the levers turned on + randomShift) modulo the number of stages; -1 without stages.
  int StageIndex() const;
  int randomShift() const { return randomShift_; }
  int currentStage() const { return currentStage_; }

 private:
  void DisableLevers();
  void EnableLevers();
  void ChangeStage();
  void OnBlockMoved();

  int randomShift_ = 0;
  int currentStage_ = -1;
  int movingBlocks_ = 0;  // blocks of the new stage still moving; the levers wait for them
  bool finished_ = false;
};

}  // namespace lf

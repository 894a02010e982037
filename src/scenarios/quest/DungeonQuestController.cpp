/*
 * Judges lever pulls against a random order and moves the gateway for each right one. Init
 * connects the levers to OnPulled, which appends to sequence_, and to OnTurned, which marks the
 * pull and calls JudgePulls; from there control passes to Succeed, or to FireDarts and
 * ResetAttempt. judged_ splits sequence_ into pulls already found right and pulls still waiting.
 * Init draws no order, Run does that, and done_ makes pull events ignored once the quest is over.
 */
#include "scenarios/quest/DungeonQuestController.h"

#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "level/mechanisms/QuestRoomWater.h"
#include "level/rooms/Room.h"
#include "presentation/animations/TransformAnimation.h"
#include "platform/scene/Runtime.h"

namespace lf {

void DungeonQuestController::Init(Room& room, Callback callback) {
  QuestScenarioController::Init(std::move(callback));
  // The lever callbacks hold only a weak reference, so an event that comes after the controller is
  // destroyed does nothing.
  const Weak<DungeonQuestController> self(this);
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) {
    for (QuestRoomLever* lever : levers->GetLevers()) {
      lever->Init(
          room,
          [self](QuestRoomLever& pulled) {
            if (DungeonQuestController* controller = self.Get()) controller->OnPulled(pulled);
          },
          [self](QuestRoomLever& turned) {
            if (DungeonQuestController* controller = self.Get()) controller->OnTurned(turned);
          });
    }
  }
  if (QuestRoomGateway* gate = gateway.Get()) gate->Init();
}

void DungeonQuestController::Run() {
  done_ = false;
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) levers->SetStageTrigger(true);
  if (QuestRoomGateway* gate = gateway.Get()) gate->SetStageTrigger(true);
  if (QuestRoomWater* pool = water.Get()) pool->SetStageTrigger(true);
  correctSequence_.clear();
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) {
    for (QuestRoomLever* lever : levers->CreateSquence(runtime().random())) correctSequence_.emplace_back(lever);
  }
  sequence_.clear();
  judged_ = 0;
}

// Unlike Succeed, this does not go through the base Finish: the arrangement is restored without
// ending the quest again.
void DungeonQuestController::Completed() {
  done_ = true;
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) levers->SetStageTrigger(false);
  if (QuestRoomGateway* gate = gateway.Get()) gate->SetStageTrigger(false);
  if (QuestRoomWater* pool = water.Get()) pool->SetStageTrigger(false);
}

std::vector<QuestRoomLever*> DungeonQuestController::sequence() const {
  std::vector<QuestRoomLever*> levers;
  for (const Pull& pull : sequence_) {
    if (QuestRoomLever* lever = pull.lever.Get()) levers.push_back(lever);
  }
  return levers;
}

void DungeonQuestController::OnPulled(QuestRoomLever& lever) {
  if (done_) return;
  sequence_.push_back({&lever, false});
}

void DungeonQuestController::OnTurned(QuestRoomLever& lever) {
  if (done_) return;
  // The search starts past the judged pulls and takes this lever's first unturned one, so repeated
  // pulls of one lever are matched in order.
  for (std::size_t i = judged_; i < sequence_.size(); ++i) {
    if (sequence_[i].lever.Get() == &lever && !sequence_[i].turned) {
      sequence_[i].turned = true;
      JudgePulls();
      return;
    }
  }
  // A pull made before a wrong one was judged: the attempt it belonged to is over, so its lever
  // turns back off and can be used again.
  lever.Reset();
}

// For the order A, B, C, suppose A and B are pulled quickly and B stops first: the loop halts at
// index 0, as A still turns. When A stops, one call judges both, moves the gateway twice and
// leaves judged_ at 2.
void DungeonQuestController::JudgePulls() {
  while (!done_ && judged_ < sequence_.size() && sequence_[judged_].turned) {
    QuestRoomLever* lever = sequence_[judged_].lever.Get();
    // A lever that no longer exists, or a pull beyond the end of the order, counts as wrong.
    const bool right = lever && judged_ < correctSequence_.size() && correctSequence_[judged_].Get() == lever;
    if (!right) {
      if (lever) FireDarts(*lever);
      // This empties sequence_, so the loop must end here. Pulls still turning lose their entries
      // and later reach the Reset in OnTurned.
      ResetAttempt();
      return;
    }
    ++judged_;
    if (QuestRoomGateway* gate = gateway.Get()) gate->Move();
    if (judged_ == correctSequence_.size()) Succeed();
  }
}

void DungeonQuestController::FireDarts(const QuestRoomLever& lever) {
  for (const LeverTrap& pair : leverTraps) {
    if (pair.lever.Get() != &lever) continue;
    for (const Weak<QuestRoomTrapDarts>& weak : pair.traps) {
      if (QuestRoomTrapDarts* darts = weak.Get()) darts->Trigger();
    }
    return;
  }
}

void DungeonQuestController::ResetAttempt() {
  sequence_.clear();
  judged_ = 0;
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) levers->Reset();
  if (QuestRoomGateway* gate = gateway.Get()) {
    gate->Reset();
    // A step begun in this same frame has no progress yet, and the gateway would let it stand
    // open; its animation is told to run back as well.
    if (StageMovementAnimation* steps = gate->movementAnimation.Get()) steps->Reset();
  }
}

void DungeonQuestController::Succeed() {
  // Set before the base Finish, so pulls that arrive during it are ignored; it also ends the loop
  // in JudgePulls.
  done_ = true;
  if (QuestRoomGatewayLevers* levers = gatewayLevers.Get()) levers->SetStageTrigger(false);
  if (QuestRoomGateway* gate = gateway.Get()) gate->SetStageTrigger(false);
  if (QuestRoomWater* pool = water.Get()) pool->ChangeColor({});
  QuestScenarioController::Finish();
}

}  // namespace lf

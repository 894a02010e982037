// The boss room's stage: its lever starts the fight; its packs switch the room's elements when the
// room is set up with the boss not yet beaten, when the fight starts and when the boss dies.
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/base/RoomScenarioStage.h"

namespace lf {

class Lever;
class Node;
class RoomElementGates;

class BossScenarioStage : public RoomScenarioStage {
 public:
  Weak<Lever> lever;
  Weak<RoomElementGates> gates;
  ElementsPack initElements;
  ElementsPack startElements;
  ElementsPack finishElements;

  void OnScenarioInit(RoomScenario& /*scenario*/) override { initElements.Trigger(); }
  void OnScenarioStart() override { startElements.Trigger(); }
  void OnScenarioFinish() override { finishElements.Trigger(); }

  // The packs of a room that has a lever, maybe gates, and doors: set up, the lever is armed; the
  // fight locks the doors, closes the gates and spends the lever; the boss's death opens both.
  void Setup();

  // The first stage under the room's node, or nullptr.
  static BossScenarioStage* Find(const Node& roomNode);
};

}  // namespace lf

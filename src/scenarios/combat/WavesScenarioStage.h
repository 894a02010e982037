// The stage of a room that sends waves: its start elements lock the room's doors, its finish
// elements unlock them.
#pragma once

#include "scenarios/base/RoomScenarioStage.h"

namespace lf {

class Node;

class WavesScenarioStage : public RoomScenarioStage {
 public:
  Elements startElements;
  Elements finishElements;

  void OnScenarioStart() override { startElements.Trigger(); }
  void OnScenarioFinish() override { finishElements.Trigger(); }

  // Builds the two lists from every door under the stage's parent node: locked (true) at the
  // start, unlocked (false) at the finish.
  void Setup();

  // The first stage among the node's children, or else a new child "stage" carrying one that has
  // been set up.
  static WavesScenarioStage& FindOrCreate(Node& roomNode);
  // The first stage among the node's children (and their descendants), or nullptr.
  static WavesScenarioStage* Find(const Node& roomNode);
};

}  // namespace lf

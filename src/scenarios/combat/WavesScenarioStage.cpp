/*
 * Fills a stage's start and finish lists with the same doors, so that one list undoes what the
 * other did, and finds or makes such a stage under a room's node.
 */
#include "scenarios/combat/WavesScenarioStage.h"

#include <vector>

#include "level/elements/Door.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lf {

void WavesScenarioStage::Setup() {
  // Both lists start empty, so a second call does not enter a door twice.
  startElements = Elements{};
  finishElements = Elements{};
  startElements.value = true;
  finishElements.value = false;
  // A stage made by FindOrCreate hangs under the room's node, so its parent leads to the room's
  // doors.
  Node* owner = node().parent() ? node().parent() : &node();
  std::vector<Door*> doors;
  owner->GetComponentsInChildren(doors, true);
  for (Door* door : doors) {
    startElements.elements.emplace_back(door);
    finishElements.elements.emplace_back(door);
  }
}

WavesScenarioStage* WavesScenarioStage::Find(const Node& roomNode) {
  return roomNode.GetComponentInChildren<WavesScenarioStage>(true);
}

WavesScenarioStage& WavesScenarioStage::FindOrCreate(Node& roomNode) {
  if (WavesScenarioStage* found = Find(roomNode)) return *found;
  Node* node = roomNode.scene().CreateNode("stage", &roomNode);
  auto* stage = node->AddComponent<WavesScenarioStage>();
  stage->Setup();
  return *stage;
}

}  // namespace lf

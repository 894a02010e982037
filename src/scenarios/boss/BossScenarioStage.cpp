/*
 * Sorts the room's doors, gates and lever into three packs, which the stage's scenario callbacks
 * then trigger. The lever and gates must be assigned before Setup runs, because it reads them once
 * and puts only what it finds into the packs.
 */
#include "scenarios/boss/BossScenarioStage.h"

#include <vector>

#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/RoomElementGates.h"
#include "platform/scene/Node.h"

namespace lf {
namespace {

RoomScenarioStage::Elements Make(std::vector<Weak<RoomElement>> elements, bool value) {
  RoomScenarioStage::Elements pack;
  pack.elements = std::move(elements);
  pack.value = value;
  return pack;
}

}  // namespace

void BossScenarioStage::Setup() {
  // Searching from the parent also finds doors that are siblings of the stage; a stage without a
  // parent searches its own subtree.
  Node* owner = node().parent() ? node().parent() : &node();
  std::vector<Door*> found;
  owner->GetComponentsInChildren(found, true);
  std::vector<Weak<RoomElement>> doors(found.begin(), found.end());
  std::vector<Weak<RoomElement>> levers;
  if (Lever* pulled = lever.Get()) levers.emplace_back(pulled);
  std::vector<Weak<RoomElement>> gate;
  if (RoomElementGates* closing = gates.Get()) gate.emplace_back(closing);

  // The gates have no entry in this pack, so the initial trigger does not switch them.
  initElements.packs = {Make(levers, true), Make(doors, false)};
  startElements.packs = {Make(doors, true), Make(gate, true), Make(levers, false)};
  finishElements.packs = {Make(doors, false), Make(gate, false), Make(levers, false)};
}

BossScenarioStage* BossScenarioStage::Find(const Node& roomNode) {
  return roomNode.GetComponentInChildren<BossScenarioStage>(true);
}

}  // namespace lf

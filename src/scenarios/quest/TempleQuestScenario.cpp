/*
 * Prepares the temple room for a visit: restores it, links the controller's end to the scenario's,
 * then either closes a completed puzzle at once or runs it and places the townsperson. The
 * townsperson's event and the discovery that they are already hidden both go through the
 * controller's Finish, so they share one callback and its once-a-visit guard.
 */
#include "scenarios/quest/TempleQuestScenario.h"

#include "level/rooms/Room.h"
#include "npcs/CitizenController.h"
#include "npcs/DisappearCitizenBehaviour.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/QuestScenarioConfigs.h"
#include "scenarios/quest/TempleQuestController.h"

namespace lf {

void TempleQuestScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  // A configuration of another type gives nullptr here, and PlaceCitizen then places nobody.
  config_ = dynamic_cast<const TempleQuestConfig*>(&scenarioConfig);
  QuestScenario::Init(room, scenarioConfig);
}

void TempleQuestScenario::SetUp(Room& room) {
  Restore(room);
  TempleQuestController* controller = controller_.Get();
  if (!controller) return;
  // Cleared before any path can reach Finish, so each visit may report its end once.
  reported_ = false;
  controller->Init(room, [self = Weak<TempleQuestScenario>(this)] {
    TempleQuestScenario* scenario = self.Get();
    // Once a visit, however often the room reports its end.
    if (!scenario || scenario->reported_) return;
    // Marked before OnFinished, so a second Finish raised from inside that call returns at the
    // guard.
    scenario->reported_ = true;
    scenario->OnFinished();
  });
  if (completed_) {
    // A completed room skips Run and the townsperson; Finish still disarms traps and levers and
    // runs the callback set just above.
    controller->Finish();
    return;
  }
  controller->Run();
  PlaceCitizen(room);
}

void TempleQuestScenario::PlaceCitizen(Room& room) {
  SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Citizen, room.GetSpawnSpots());
  if (!spot) {
    Log::Info("Citizen spot not found!");
    return;
  }
  if (!config_ || config_->npc.empty()) return;
  Node* node = runtime().Instantiate(config_->npc, spot->position(), spot->rotation(), &spot->node());
  CitizenController* citizen = node ? node->GetComponent<CitizenController>() : nullptr;
  if (!citizen) {
    Log::Error("Temple quest townsperson \"" + config_->npc + "\" is no citizen");
    return;
  }
  citizen_ = citizen;
  citizen->Init(room);
  auto* behaviour = node->GetComponent<DisappearCitizenBehaviour>();
  if (!behaviour) {
    Log::Info("Citizen quest behaviour not found!");
    return;
  }
  if (citizen->hidden()) {
    // Found on an earlier visit whose end the room's record missed: the quest is done.
    controller_.Get()->Finish();
    return;
  }
  // Both the scenario and its controller are looked up when the event arrives, so one raised after
  // either has gone does nothing.
  Track(behaviour->onQuestComplete.Subscribe([self = Weak<TempleQuestScenario>(this)] {
    TempleQuestScenario* scenario = self.Get();
    if (!scenario) return;
    if (TempleQuestController* controller = scenario->controller_.Get()) controller->Finish();
  }));
}

}  // namespace lf

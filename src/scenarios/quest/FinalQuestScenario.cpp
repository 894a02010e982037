/*
 * Drives the boss fight as a chain of events, each arming the next. In an unfinished room SetUp
 * places the boss and arms the start trigger; OnStart initialises the boss and runs the
 * controller; OnBossDied finishes the controller and the quest and arms the end trigger; OnEnd
 * starts a countdown that Update turns into the dungeon's completion. A room restored as completed
 * goes straight to the end trigger. ending_ and ended_ keep the last two steps from running twice.
 */
#include "scenarios/quest/FinalQuestScenario.h"

#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "quests/DungeonQuest.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/QuestScenarioConfigs.h"
#include "scenarios/quest/QuestScenarioQuests.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

void FinalQuestScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  config_ = dynamic_cast<const FinalQuestConfig*>(&scenarioConfig);
  QuestScenario::Init(room, scenarioConfig);
}

Node* FinalQuestScenario::boss() const {
  const CreatureController* creature = boss_.Get();
  // A dead boss counts as none, even while its creature still exists.
  return creature && creature->alive() ? &creature->node() : nullptr;
}

void FinalQuestScenario::SetUp(Room& room) {
  Restore(room);
  FinalQuestController* controller = questController_.Get();
  // PlaceBoss, OnStart and OnBossDied use config_ unchecked; they are reached only once this check
  // has passed.
  if (!controller || !config_) return;
  controller->Init(completed_);
  if (completed_) {
    InitEndTrigger(room);
    return;
  }
  // Without a boss the fight could never end: the start trigger stays off, so the entrance never
  // sinks behind the hero.
  if (!PlaceBoss(room)) return;
  if (ScenarioTrigger* start = controller->startTrigger.Get()) {
    start->Init(room, [self = Weak<FinalQuestScenario>(this)] {
      if (FinalQuestScenario* scenario = self.Get()) scenario->OnStart();
    });
  }
}

bool FinalQuestScenario::PlaceBoss(Room& room) {
  SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Boss, room.GetSpawnSpots());
  if (!spot) {
    Log::Info("Boss spot not found!");
    return false;
  }
  Node* node = runtime().Instantiate(config_->boss, spot->position(), spot->rotation());
  CreatureController* creature = node ? node->GetComponent<CreatureController>() : nullptr;
  if (!creature) {
    // A node without a CreatureController is no use as a boss and would be left standing in the
    // room, so it is destroyed before the failure is reported.
    if (node) node->Destroy();
    Log::Error("Final boss \"" + config_->boss + "\" cannot be made");
    return false;
  }
  const Weak<FinalQuestScenario> self(this);
  Track(creature->onHealthUpdated.Subscribe([self](UnitController&, float rate) {
    if (FinalQuestScenario* scenario = self.Get()) scenario->OnUpdated(rate);
  }));
  Track(creature->onDied.Subscribe([self](UnitController&) {
    if (FinalQuestScenario* scenario = self.Get()) scenario->OnBossDied();
  }));
  boss_ = creature;
  // Added but not initialised: it stands inert until the hero steps onto the start trigger.
  room.AddCreature(*creature);
  return true;
}

void FinalQuestScenario::InitEndTrigger(Room& room) {
  FinalQuestController* controller = questController_.Get();
  ScenarioTrigger* end = controller ? controller->endTrigger.Get() : nullptr;
  // A trigger that is already initiated is left alone, so calling this again does not initialise
  // it twice.
  if (!end || end->isInitiated()) return;
  end->Init(room, [self = Weak<FinalQuestScenario>(this)] {
    if (FinalQuestScenario* scenario = self.Get()) scenario->OnEnd();
  });
}

void FinalQuestScenario::OnStart() {
  Room* room = room_.Get();
  CreatureController* creature = boss_.Get();
  // If the boss is already dead or gone, no fight starts and the entrance stays up.
  if (!room || !creature || !creature->alive()) return;
  creature->Init(*room, false);
  SetBackgroundTheme(config_->actionClip);
  if (FinalQuestController* controller = questController_.Get()) controller->Run();
  OnStarted();
}

void FinalQuestScenario::OnBossDied() {
  SetBackgroundTheme(config_->normalClip);
  if (FinalQuestController* controller = questController_.Get()) controller->Finish();
  if (DungeonQuest* quest = FindQuest(runtime(), config_->quest)) {
    quest->Complete();
    quest->Finish();
  }
  OnFinished();
  // Only now does the end count: a hero already standing on it ends the game in the next frame.
  if (Room* room = room_.Get()) InitEndTrigger(*room);
}

void FinalQuestScenario::OnEnd() {
  if (ending_) return;
  ending_ = true;
  endTimer_ = COMPLETE_DELAY;
  if (HeroController* ender = hero()) ender->Relocate();
}

void FinalQuestScenario::Update(float deltaTime) {
  if (!ending_ || ended_) return;
  endTimer_ -= deltaTime;
  // Zero counts as elapsed: with steps of 0.25 the timer goes from 1.0 through 0.75, 0.5 and 0.25
  // to 0.0, and the fourth call completes the dungeon.
  if (endTimer_ > 0.0f) return;
  ended_ = true;
  Room* room = room_.Get();
  if (DungeonDataProvider* dungeon = room ? room->dungeon() : nullptr) dungeon->Complete();
}

}  // namespace lf

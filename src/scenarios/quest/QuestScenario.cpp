/*
 * Carries the life of a quest scenario that its kinds share. Init lets the subclass prepare its
 * controller, then calls SetUp whenever a hero is set in the room. Restore and Release move the
 * finished flag and the items between the scenario and its stored record, and Save adds the hero's
 * position to that.
 */
#include "scenarios/quest/QuestScenario.h"

#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/rooms/Room.h"

namespace lf {

void QuestScenario::QuestScenarioData::WriteFields(Json& object) const {
  object["items"] = ToJson(items);
  object["completed"] = completed;
}

void QuestScenario::QuestScenarioData::ReadFields(const JsonReader& object) {
  items = ReadElements(object, "items");
  completed = object.Bool("completed");
}

void QuestScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  RoomScenario::Init(room, scenarioConfig);
  // Only the address is kept, so the config must outlive the scenario.
  baseConfig_ = &scenarioConfig;
  Prepare(room);
  Track(room.onHeroSet.Subscribe([this](Location& location, Node&) {
    if (auto* current = dynamic_cast<Room*>(&location)) SetUp(*current);
  }));
}

void QuestScenario::Restore(Room& room) {
  // Without a record the flag and the room's items stay as they are.
  if (const std::optional<QuestScenarioData> saved = LoadRecord<QuestScenarioData>()) {
    completed_ = saved->completed;
    LoadItems(room, saved->items);
  }
}

std::vector<Data::Scenario::Element> QuestScenario::SavedItems(Room& room) { return GetItems(room); }

void QuestScenario::Release() {
  Room* room = room_.Get();
  // With the room gone nothing is written.
  if (!room) return;
  QuestScenarioData data;
  data.items = SavedItems(*room);
  data.completed = completed_;
  StoreRecord(data);
}

HeroController* QuestScenario::hero() const {
  Node* node = heroNode();
  return node ? node->GetComponent<HeroController>() : nullptr;
}

void QuestScenario::Save() {
  // Runs first so that the record is up to date before the hero saves.
  Release();
  Room* room = room_.Get();
  HeroController* saving = hero();
  if (!room || !saving) return;
  const std::vector<Door*> doors = room->GetDoors();
  if (!completed_ && !doors.empty()) {
    saving->Save(doors.front()->spawnPoint(), doors.front()->node().rotation());
  } else {
    saving->Save();
  }
}

}  // namespace lf

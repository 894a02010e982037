/*
 * Runs a quest room around one item. SetUp restores the record and gives the controller a
 * completion callback, then either finishes the controller at once or starts it and lays out the
 * item. Taking the item leads through OnItemTaken to the controller's Finish, or straight to
 * OnFinished when there is no controller. questItem_ ties the parts together: SavedItems filters
 * by it and Release removes what it points to, unless saving_ is set.
 */
#include "scenarios/quest/CavesQuestScenario.h"

#include "level/rooms/Room.h"
#include "loot/world/LocationItems.h"
#include "loot/world/PickupItem.h"
#include "platform/log/Log.h"
#include "scenarios/combat/ScenarioPlacement.h"
#include "scenarios/quest/CavesQuestController.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/QuestScenarioConfigs.h"
#include "scenarios/quest/QuestScenarioQuests.h"

namespace lf {

void CavesQuestScenario::Init(Room& room, const RoomScenarioConfig& scenarioConfig) {
  config_ = dynamic_cast<const CavesQuestConfig*>(&scenarioConfig);
  QuestScenario::Init(room, scenarioConfig);
}

void CavesQuestScenario::SetUp(Room& room) {
  Restore(room);
  CavesQuestController* controller = controller_.Get();
  if (!controller) return;
  controller->Init(room, [self = Weak<CavesQuestScenario>(this)] {
    if (CavesQuestScenario* scenario = self.Get()) scenario->OnFinished();
  });
  // A completed quest returns before LayOutItem, so its item cannot be taken a second time.
  if (completed_) {
    controller->Finish();
    return;
  }
  controller->Run();
  LayOutItem(room);
}

void CavesQuestScenario::LayOutItem(Room& room) {
  if (!config_ || config_->item.empty()) return;
  SpawnSpot* spot = room.GetSpawnSpot(SpawnSpot::Type::Item, room.GetSpawnSpots());
  if (!spot) {
    Log::Info("Item spot not found!");
    return;
  }
  Item* made = placement::AddItemAt(room, config_->item, *spot, true);
  auto* item = dynamic_cast<QuestItem*>(made);
  if (!item) {
    if (made) Log::Error("Caves quest item \"" + config_->item + "\" is not a quest item");
    return;
  }
  questItem_ = item;
  Track(item->onTaken.Subscribe([self = Weak<CavesQuestScenario>(this)](QuestItem&) {
    if (CavesQuestScenario* scenario = self.Get()) scenario->OnItemTaken();
  }));
}

void CavesQuestScenario::OnItemTaken() {
  // Cleared first, so that a Release set off by the calls below does not try to remove an item
  // already taken.
  questItem_ = nullptr;
  // The quest's progress is in the save tree before the room's record says it is done.
  if (config_) CompleteQuest(runtime(), config_->quest);
  if (CavesQuestController* controller = controller_.Get()) {
    controller->Finish();
  } else {
    OnFinished();
  }
}

std::vector<Data::Scenario::Element> CavesQuestScenario::SavedItems(Room& room) {
  LocationItems& items = LocationItems::Of(room);
  const std::vector<Item*> lying = items.GetItems();
  std::vector<Data::Scenario::Element> saved = items.SaveItems();
  const Item* quest = questItem_.Get();
  std::vector<Data::Scenario::Element> kept;
  // Records and items are paired by index, so both lists must come in the same order. With a, the
  // quest item and b lying, records 0 and 2 are kept. An empty questItem_ filters nothing out.
  for (std::size_t i = 0; i < saved.size() && i < lying.size(); ++i) {
    if (lying[i] != quest) kept.push_back(std::move(saved[i]));
  }
  return kept;
}

void CavesQuestScenario::Release() {
  QuestScenario::Release();
  if (saving_) return;
  // The room is being left: its quest item goes with it and is laid out again on the next visit.
  if (QuestItem* item = questItem_.Get()) item->Remove();
  questItem_ = nullptr;
}

void CavesQuestScenario::Save() {
  saving_ = true;
  QuestScenario::Save();
  saving_ = false;
}

}  // namespace lf

// The caves quest: lava bombs fall while the hero crosses platforms that levers raise one by one,
// to reach the quest item; taking it completes the quest (and the configured dungeon quest).
// The quest item is never saved as an ordinary item: each unfinished visit lays it out anew.
#pragma once

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestRoomBuilder.h"
#include "scenarios/quest/CavesQuestController.h"
#include "scenarios/quest/QuestScenario.h"

namespace lf {

class CavesQuestConfig;
class CavesQuestController;
class QuestItem;

class CavesQuestScenario : public QuestScenario {
 public:
  using QuestScenarioData = QuestScenario::QuestScenarioData;

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  // Removes the quest item from the room (a room that is left), then stores the record.
  void Release() override;
  // Stores the record without the quest item, which stays takeable in the running room.
  void Save() override;

  QuestItem* questItem() const { return questItem_.Get(); }
  CavesQuestController* controller() const { return controller_.Get(); }

 protected:
  void Prepare(Room& room) override { controller_ = FindQuestController<CavesQuestController>(room); }
  void SetUp(Room& room) override;
  std::vector<Data::Scenario::Element> SavedItems(Room& room) override;

 private:
  void LayOutItem(Room& room);
  void OnItemTaken();

  const CavesQuestConfig* config_ = nullptr;
  Weak<CavesQuestController> controller_;
  Weak<QuestItem> questItem_;
  bool saving_ = false;
};

}  // namespace lf

// A room that lays out a fixed list of items on its item spots when first visited and keeps only
// the items lying in it: the exit room and the portal room. The ways out
// are room elements of their own; these scenarios have no states and raise no events.
#pragma once

#include <vector>

#include "core/data/Data.h"
#include "scenarios/base/RoomScenario.h"

namespace lf {

class ItemsScenarioConfig;

class ItemsRoomScenario : public RoomScenario {
 public:
  // The saved record of the exit and portal rooms.
  struct ItemsScenarioData : Data::Scenario {
    std::vector<Element> items;

   protected:
    void WriteFields(Json& object) const override;
    void ReadFields(const JsonReader& object) override;
  };

  void Init(Room& room, const RoomScenarioConfig& scenarioConfig) override;
  void Release() override;

 private:
  void SetUp(Room& room);

  const ItemsScenarioConfig* config_ = nullptr;
};

class ExitRoomScenario : public ItemsRoomScenario {};
class PortalRoomScenario : public ItemsRoomScenario {};

}  // namespace lf

// The configuration of the rooms that only lay out a fixed list of items on their item spots: the
// exit room (kind "exit", type Exit) and the portal room (kind "portal", type Potral).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

class ItemsScenarioConfig : public RoomScenarioConfig {
 public:
  explicit ItemsScenarioConfig(Room::Type roomType) : roomType_(roomType) {}

  std::vector<std::string> items;  // laid out in order, one per item spot while spots last

  Room::Type type() const override { return roomType_; }
  RoomScenario* CreateScenario(Room& room) const override;

  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader, Room::Type roomType);

 private:
  Room::Type roomType_;
};

}  // namespace lf

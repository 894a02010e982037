// The boss room's configuration (kind "boss", type Boss): the fight's music and sounds, the reward
// chest laid out at the first visit, the boss, and the lever view used when the room template
// brings no lever of its own.
#pragma once

#include <memory>
#include <string>

#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

class BossScenarioConfig : public RoomScenarioConfig {
 public:
  std::string actionClip;  // music of the fight
  std::string closeClip;   // the room closes (the fight starts)
  std::string openClip;    // the room opens (the boss died)
  std::string item;        // the reward chest
  std::string boss;        // the boss's creature template
  std::string lever = "LeverWall";  // view of the lever placed when the template has none
  bool buildStage = true;  // build the default stage when the template has none

  Room::Type type() const override { return Room::Type::Boss; }
  RoomScenario* CreateScenario(Room& room) const override;

  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

}  // namespace lf

// The configurations of the quest rooms (all of type Quest), read from a floor configuration's
// "scenarios" entries: kinds "cavesQuest", "templeQuest", "dungeonQuest" and "finalQuest".
// Quests are named as in content/quests/Quests.json, templates as in content/templates.
#pragma once

#include <memory>
#include <string>

#include "scenarios/base/RoomScenarioConfig.h"

namespace lf {

class QuestScenarioConfig : public RoomScenarioConfig {
 public:
  Room::Type type() const override { return Room::Type::Quest; }
};

// The lava crossing: the quest item lying at an item spot, and the quest its taking completes.
class CavesQuestConfig : public QuestScenarioConfig {
 public:
  std::string item;   // a QuestItem of the catalogue (required)
  std::string quest;  // completed when the item is taken; "" for none

  RoomScenario* CreateScenario(Room& room) const override;
  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

// The lever stages: the townsperson waiting behind them (a template whose behaviour is a
// DisappearCitizenBehaviour).
class TempleQuestConfig : public QuestScenarioConfig {
 public:
  std::string npc;

  RoomScenario* CreateScenario(Room& room) const override;
  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

// The secret lever order: the quest the opened gateway completes.
class DungeonQuestConfig : public QuestScenarioConfig {
 public:
  std::string quest;

  RoomScenario* CreateScenario(Room& room) const override;
  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

// The last room: the fight's music, the final boss and the quest its death completes.
class FinalQuestConfig : public QuestScenarioConfig {
 public:
  std::string actionClip;
  std::string boss;
  std::string quest;

  RoomScenario* CreateScenario(Room& room) const override;
  static std::unique_ptr<RoomScenarioConfig> Read(const JsonReader& reader);
};

}  // namespace lf

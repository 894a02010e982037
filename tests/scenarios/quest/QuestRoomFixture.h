// A quest room's world for the tests: the scenario fixture's runtime, hero and music, a game whose
// quests the rooms complete, a floor driver that counts the dungeon's completion, and helpers to
// enter a shipped quest room (or one made from a template text), pull levers and wait for them.
#pragma once

#include <string>

#include "level/mechanisms/QuestRoomLever.h"
#include "scenarios/quest/QuestScenario.h"
#include "scenarios/rooms/ScenarioFixture.h"

namespace lf {
class DungeonQuest;
struct RoomLook;
struct RoomTemplate;
}

namespace lf::test {

struct CountingDungeon : TestClock {
  int completed = 0;
  void Complete() override { ++completed; }
};

class QuestRoomTest : public ScenarioTest {
 protected:
  explicit QuestRoomTest(std::uint64_t seed = 7);

  // The shipped template with a quest configuration (a floor's "scenarios" entry).
  Room* EnterQuest(const std::string& templateName, const std::string& entry);
  // A room template given as JSON text (with its "quest" block), built and entered as a floor does.
  Room* EnterText(const std::string& templateJson, const std::string& entry);
  // Out through the door and back in, as a later visit.
  Room* Reenter();

  // Uses the lever as the hero does; false when it refused.
  bool Pull(QuestRoomLever& lever);
  // Frames until no lever of the room turns any more (at most `seconds`).
  void Settle(float seconds = 3.0f);
  void PlaceHero(const glm::vec3& position);

  DungeonQuest* Quest(const std::string& name);
  QuestScenario* quest() const { return dynamic_cast<QuestScenario*>(scenario()); }
  // Counts the scenario's events from now on.
  struct Events {
    int started = 0;
    int finished = 0;
    std::vector<float> updates;
  };
  Events& Watch();

  CountingDungeon dungeon_;
  std::string templateName_;
  std::string templateJson_;

 private:
  Room* Build(const RoomTemplate& room, const RoomLook& look, const std::string& json);
  Events events_;
  std::vector<Subscription> watched_;
};

}  // namespace lf::test

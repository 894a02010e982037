// The caves quest in its shipped room: levers raise their own platforms out of the lava, the lava
// bombs fall until the quest item is taken, and a save point in the room keeps the item takeable.
#include <gtest/gtest.h>

#include "hero/controller/HeroController.h"
#include "level/elements/Door.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "loot/world/PickupItem.h"
#include "quests/DungeonQuest.h"
#include "scenarios/quest/CavesQuestController.h"
#include "scenarios/quest/CavesQuestScenario.h"
#include "scenarios/quest/QuestRoomFixture.h"

namespace lf::test {
namespace {

constexpr const char* CAVES = R"({"kind": "cavesQuest", "normalClip": "ThemeCavesCalm", "item": "ItemQuestHeart",
  "quest": "QuestCavesHeart"})";

// The accessors look the scenario up on each call, so they follow the room after Reenter; a
// reference kept from before would belong to the previous visit. They need a caves room to have
// been entered first.
class CavesQuestTest : public QuestRoomTest {
 protected:
  CavesQuestScenario& caves() { return *dynamic_cast<CavesQuestScenario*>(scenario()); }
  CavesQuestController& controller() { return *caves().controller(); }
  // An unset platform handle counts as not walkable, so a broken link shows up as a lower count.
  int Walkable() {
    int count = 0;
    for (const auto& platform : controller().platforms) count += platform.Get() && platform.Get()->walkable();
    return count;
  }
  int ArmedTraps() {
    int count = 0;
    for (const auto& trap : controller().traps) count += trap.Get() && !trap.Get()->disabled();
    return count;
  }
  // A failed ASSERT leaves just this helper, and the calling test runs on. The wait after the
  // interaction gives its effects a second to play out before the caller checks them.
  void Take() {
    QuestItem* item = caves().questItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->interactable());
    item->Interact(hero_->node());
    Wait(1.0f);
  }
};

TEST_F(CavesQuestTest, EachLeverRaisesItsOwnPlatformAndTakingTheItemEndsTheQuest) {
  ASSERT_NE(EnterQuest("CavesQuestLava", CAVES), nullptr);
  ASSERT_NE(caves().controller(), nullptr);
  ASSERT_EQ(controller().levers.size(), 3u);
  ASSERT_EQ(controller().platformLevers.size(), 3u);
  EXPECT_EQ(Walkable(), 0) << "every platform sunk";
  EXPECT_EQ(ArmedTraps(), 3);
  EXPECT_FALSE(scenario()->isTeleportAvailable()) << "no scroll works in a quest room, even an empty one";
  ASSERT_NE(caves().questItem(), nullptr);
  EXPECT_EQ(caves().questItem()->node().name(), "ItemQuestHeart");
  Events& events = Watch();

  // Pulling the middle lever tells a lever's own platform from the first in the list: a controller
  // that raised platforms in the order of pulls would raise the wrong one.
  QuestRoomLever& second = *controller().levers[1].Get();
  ASSERT_TRUE(Pull(second));
  EXPECT_FALSE(Pull(second)) << "refused while its handle turns";
  // Settle ends when no lever is turning; the two seconds after it are for the platform to rise.
  Settle();
  Wait(2.0f);
  EXPECT_EQ(Walkable(), 1);
  EXPECT_TRUE(controller().PlatformOf(second)->walkable()) << "its own platform, no other";
  EXPECT_FALSE(second.interactable()) << "a lever works once per visit";
  // Ten seconds after the lever settled, all three traps must still be armed, so neither time nor
  // a pulled lever switches them off.
  Wait(8.0f);
  EXPECT_EQ(ArmedTraps(), 3) << "the lava keeps firing until the item is taken";

  Take();
  EXPECT_EQ(events.finished, 1);
  EXPECT_TRUE(scenario()->completed());
  // The traps must be off within the second that Take waits, while the platforms get two more
  // seconds to come up.
  EXPECT_EQ(ArmedTraps(), 0);
  Wait(2.0f);
  EXPECT_EQ(Walkable(), 3) << "the way back is open";
  // This includes the two levers that were never pulled: the end of the quest disables them as
  // well.
  for (const auto& lever : controller().levers) EXPECT_FALSE(lever.Get()->interactable());
  ASSERT_NE(Quest("QuestCavesHeart"), nullptr);
  EXPECT_TRUE(Quest("QuestCavesHeart")->IsComplete());

  // Restored completed: everything raised, the lava off, no new item; the end is raised again.
  ASSERT_NE(Reenter(), nullptr);
  EXPECT_TRUE(scenario()->completed());
  EXPECT_EQ(caves().questItem(), nullptr);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(ArmedTraps(), 0);
  Wait(2.0f);
  EXPECT_EQ(Walkable(), 3);
}

TEST_F(CavesQuestTest, ASavePointMidCrossingKeepsTheItemTakeableAndTheHeroAtTheEntrance) {
  ASSERT_NE(EnterQuest("CavesQuestLava", CAVES), nullptr);
  ASSERT_TRUE(Pull(*controller().levers[0].Get()));
  Settle();
  // The hero is moved off the spot where the room placed it. Left there, the check on the saved
  // position would pass even if the save simply copied the hero's own position.
  const glm::vec3 standing = hero_->position() + glm::vec3(1.0f, 0.0f, -2.0f);
  PlaceHero(standing);

  scenario()->Save();
  EXPECT_NEAR(glm::distance(heroData_.location.position, door()->spawnPoint()), 0.0f, 1e-4f)
      << "an unfinished quest saves the hero at its entrance";
  // Reads the state back from the room's cache, so the checks see what Save stored and not the
  // live scenario.
  const auto saved = Data::Scenario::Load<QuestScenario::QuestScenarioData>(data_.cache->data);
  ASSERT_TRUE(saved.ok());
  EXPECT_TRUE(saved.value->items.empty()) << "the quest item is never saved as an ordinary item";
  EXPECT_FALSE(saved.value->completed);

  // The room goes on: the item is still there to take, and taking it is what the next save keeps.
  ASSERT_NE(caves().questItem(), nullptr);
  // Subscribing must come before Take, because the finish is raised while the item is being taken
  // and would otherwise go uncounted.
  Events& events = Watch();
  Take();
  EXPECT_EQ(events.finished, 1);
  EXPECT_TRUE(Quest("QuestCavesHeart")->IsComplete()) << "the quest's progress is in the game's tree at once";
  scenario()->Save();
  const auto after = Data::Scenario::Load<QuestScenario::QuestScenarioData>(data_.cache->data);
  ASSERT_TRUE(after.ok());
  EXPECT_TRUE(after.value->completed);
  // The hero still stands away from the door, so this differs from the earlier check: completion
  // alone switches the saved position from the entrance to the hero.
  EXPECT_NEAR(glm::distance(heroData_.location.position, hero_->position()), 0.0f, 1e-4f)
      << "a finished quest saves the hero where it stands";
}

TEST_F(CavesQuestTest, AVisitLeftUnfinishedStartsOverWithOneNewItem) {
  ASSERT_NE(EnterQuest("CavesQuestLava", CAVES), nullptr);
  ASSERT_TRUE(Pull(*controller().levers[0].Get()));
  Settle();
  Wait(2.0f);
  // Confirms that there is progress to lose; without it, the zero after re-entering would prove
  // nothing.
  ASSERT_EQ(Walkable(), 1);
  ASSERT_NE(Reenter(), nullptr);
  EXPECT_FALSE(scenario()->completed());
  ASSERT_EQ(Items().size(), 1u) << "laid out anew, not restored beside a new one";
  // Both sides are compared as Item pointers, which shows that the one item in the room is the
  // scenario's own quest item and not a leftover.
  EXPECT_EQ(Items().front(), static_cast<Item*>(caves().questItem()));
  EXPECT_EQ(Walkable(), 0) << "the platforms start over";
  for (const auto& lever : controller().levers) EXPECT_TRUE(lever.Get()->interactable());
}

TEST_F(CavesQuestTest, ARoomWithoutItemSpotLogsAndNeverFinishes) {
  // The capture has to exist before the room is entered, since the message is logged during that
  // call.
  LogCapture log;
  // Both grids are 7 by 5, and the quest grid marks its mechanisms on the same cells. The legend
  // has a lever "1" and a platform "a" bound to it but no item, so the layout itself reads without
  // errors and the scenario is what finds the spot missing.
  const char* room = R"({"look": "caves", "role": "special", "type": "quest",
    "grid": ["###D###", "#.....#", "#=====#", "#.....#", "#######"],
    "quest": {"kind": "caves", "grid": ["###D###", "#1....#", "#a====#", "#.....#", "#######"],
      "legend": {"1": {"mechanism": "lever", "template": "QuestLever"},
                 "a": {"mechanism": "platform", "template": "QuestPlatform", "lever": "1"}}}})";
  ASSERT_NE(EnterText(room, CAVES), nullptr);
  EXPECT_TRUE(log.Contains("Item spot not found!"));
  EXPECT_EQ(caves().questItem(), nullptr);
  EXPECT_FALSE(scenario()->completed());
}

}  // namespace
}  // namespace lf::test

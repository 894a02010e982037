// The end of a game, headless through the real floor driver: a game stored in the final room of
// floor 15 is loaded, the hero wakes the reaper, kills it and steps onto the end, and the game is
// completed, saved and the "Credits" scene asked for.
#include <gtest/gtest.h>

#include "core/save/GameResources.h"
#include "creatures/controller/CreatureController.h"
#include "hero/controller/HeroController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "platform/store/MemoryStore.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/FinalQuestScenario.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf::test {
namespace {

// Levels count from zero, so the last one is the count less one.
constexpr int LAST_FLOOR = Data::Dungeon::LEVELS_COUNT - 1;

// Keeps the hero's rotation and changes just the position. The hero is looked up each time,
// because it belongs to whichever runtime is passed in.
void Relocate(LevelTestRuntime& runtime, const glm::vec3& position) {
  HeroController* hero = runtime.runtime().FindComponent<HeroController>();
  ASSERT_NE(hero, nullptr);
  hero->Relocate(position, hero->rotation());
}

// The "Level" scene as the game loads it; its floor driver, once started.
LevelController* LoadLevel(LevelTestRuntime& runtime) {
  if (!runtime.runtime().LoadSceneNow("Level")) return nullptr;
  // The driver needs some frames to start; one that has not started by then is returned as null,
  // which the test reports as a failed load.
  runtime.Run(5);
  LevelController* controller = runtime.runtime().FindComponent<LevelController>();
  return controller && controller->started() ? controller : nullptr;
}

TEST(FinalRoomGame, AStoredGameInTheFinalRoomPlaysToTheCredits) {
  MemoryStore store;
  // Kept outside the block below so that the room found in the first runtime can be compared with
  // the one loaded in the second.
  int finalRoom = -1;
  {
    // This runtime lives just for the block. It is gone before the next one opens the same store,
    // so the second half can rely on nothing but what was stored.
    LevelTestRuntime runtime(store, 7);
    GameResources* resources = GameResources::Instantiate(runtime.runtime());
    Data::Hero hero;
    hero.location.level = LAST_FLOOR;
    Data::Hero::Location::Transition transition;
    // The new game starts with the hero on its way from the floor before, directly onto the last
    // floor, so no other floor has to be played.
    transition.level = LAST_FLOOR - 1;
    hero.location.transition = transition;
    resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
    LevelController* loaded = LoadLevel(runtime);
    ASSERT_NE(loaded, nullptr);
    LevelController& controller = *loaded;
    Data::Room* special = nullptr;
    for (Data::Room& room : controller.level()->rooms) {
      if (room.type == Data::Room::Type::Special) special = &room;
    }
    ASSERT_NE(special, nullptr);
    finalRoom = special->id;
    controller.TeleportToRoom(*special);
    runtime.Run(2);
    ASSERT_EQ(controller.currentRoom()->data()->id, finalRoom);
    // Moves the hero two units away from where the teleport put it. Without this, finding it at
    // the entrance after loading could simply mean that its position was restored.
    Relocate(runtime, controller.hero()->position() + glm::vec3(0.0f, 0.0f, -2.0f));
    // Raised last, so that the stored game holds the final room and the moved hero.
    runtime.runtime().onApplicationPause.Raise(runtime.runtime(), true);  // the save point
  }

  LevelTestRuntime runtime(store, 99);
  LevelController* loaded = LoadLevel(runtime);
  ASSERT_NE(loaded, nullptr);
  LevelController& controller = *loaded;
  ASSERT_NE(controller.currentRoom(), nullptr);
  ASSERT_EQ(controller.currentRoom()->data()->id, finalRoom);
  const Door* door = controller.currentRoom()->GetDoors().front();
  // Only x and z are compared, with a tolerance of 0.3, so a difference in height does not matter.
  // The two-unit move made before saving would fail this check.
  const glm::vec3 offset = controller.hero()->position() - door->spawnPoint();
  EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 0.3f)
      << "a game saved before the quest was done starts at the room's entrance";
  auto* final = dynamic_cast<FinalQuestScenario*>(controller.currentRoom()->scenario());
  ASSERT_NE(final, nullptr);
  EXPECT_FALSE(final->isTeleportAvailable());

  Relocate(runtime, final->questController()->startTrigger.Get()->position());
  runtime.Run(30);
  ASSERT_NE(final->bossCreature(), nullptr);
  EXPECT_EQ(final->bossCreature()->node().name(), "CreatureReaper");
  final->bossCreature()->Die();
  // Gives the room time to react to the death before the hero is put on the end trigger.
  runtime.Run(120);
  Relocate(runtime, final->questController()->endTrigger.Get()->position());
  bool credits = false;
  // Polls one frame at a time and stops at the first sign of the scene, within 300 frames. Both
  // the active and the pending scene are checked, so a request counts even before the switch is
  // made.
  for (int frame = 0; frame < 300 && !credits; ++frame) {
    runtime.Run(1);
    credits = runtime.runtime().activeSceneName() == "Credits" || runtime.runtime().pendingScene() == "Credits";
  }
  EXPECT_TRUE(credits) << "the closing scene was asked for";
  GameResources* resources = GameResources::Find(runtime.runtime());
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->data.dungeon().stage, Data::Dungeon::Stage::Completed);
  // Saved so: the stored game reads back completed.
  LevelTestRuntime after(store, 5);
  // A third runtime on the same store shows that completion was written out; the check above sees
  // just the state in memory.
  GameResources* stored = GameResources::Instantiate(after.runtime());
  ASSERT_TRUE(stored->Load());
  EXPECT_EQ(stored->data.dungeon().stage, Data::Dungeon::Stage::Completed);
}

}  // namespace
}  // namespace lf::test

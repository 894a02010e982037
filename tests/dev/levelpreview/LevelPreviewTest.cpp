// The LevelPreview scene on the null back ends: the floor driver with the hero, keys, a walk
// through a door into the neighbouring room, the built-in walker and the test keys.
#include <gtest/gtest.h>

#include "dev/levelpreview/LevelPreviewController.h"
#include "hero/controller/HeroController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

TEST(LevelPreview, WalksWithTheKeysAndThroughADoor) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store, 7, RegisterLevelPreviewComponents);
  LogCapture log;
  runtime.runtime().settings().sceneOptions = {"--level", "3"};
  ASSERT_TRUE(runtime.runtime().LoadSceneNow("LevelPreview"));
  runtime.Run(5);
  auto* controller = runtime.runtime().FindComponent<LevelController>();
  auto* preview = runtime.runtime().FindComponent<LevelPreviewController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(controller->started());
  EXPECT_EQ(controller->floorIndex(), 2) << "--level counts floors from 1";
  Room* first = controller->currentRoom();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->data()->type, Data::Room::Type::Start) << "arrived from the floor above";
  Node* marker = preview->marker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(controller->hero(), marker);
  ASSERT_NE(preview->hero(), nullptr) << "the real hero walks the floor";
  EXPECT_EQ(&preview->hero()->node(), marker);
  EXPECT_EQ(preview->label(), "Floor 3  room " + std::to_string(first->data()->id) + "  Start  mask " +
                                  std::to_string(first->data()->mask));

  // The keys walk the marker; the camera follows.
  const glm::vec3 start = marker->position();
  runtime.input().SetKey(Key::D, true);
  runtime.Run(20);
  runtime.input().SetKey(Key::D, false);
  runtime.Run(1);
  EXPECT_GT(glm::length(marker->position() - start), 0.3f);
  const Node* camera = runtime.scene().FindNode("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->position().x, marker->position().x, 1e-3f);

  // Walking up to a door uses it: the neighbour is built and the old room goes.
  Door* door = first->GetDoors().front();
  const Direction side = door->direction();
  const Data::Room::Coordinate next = *first->data()->GetConnectedRoomCoordinate(side);
  preview->WalkTo(door->node().position());
  int frames = 0;
  for (; frames < 900 && controller->currentRoom() == first; ++frames) runtime.Run(1);
  EXPECT_GT(frames, 10) << "used by walking up to it, not at once";
  runtime.Run(3);
  Room* second = controller->currentRoom();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first) << "the door was not reached";
  EXPECT_EQ(second->data()->coordinate, next);
  EXPECT_EQ(runtime.RoomCount(), 1);
  EXPECT_EQ(second->GetHero(), marker);
  // Standing at the entry door does not send the marker straight back.
  runtime.Run(30);
  EXPECT_EQ(controller->currentRoom(), second);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// With --auto the hero walks to the room's chest and crate or urn by itself, opens and breaks them,
// and takes what they give.
TEST(LevelPreview, TheWalkerOpensTheChestAndTakesTheLoot) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store, 7, RegisterLevelPreviewComponents);
  LogCapture log;
  runtime.runtime().settings().sceneOptions = {"--level", "1", "--auto"};
  ASSERT_TRUE(runtime.runtime().LoadSceneNow("LevelPreview"));
  runtime.Run(2);
  auto* preview = runtime.runtime().FindComponent<LevelPreviewController>();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->autoWalk) << "set by the scene option";
  HeroController* hero = preview->hero();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->data(), nullptr);
  const int money = hero->data()->money;
  EXPECT_GT(hero->energy(), 0.0f) << "a new hero starts rested";
  for (int frame = 0; frame < 2400 && (preview->tally().chests < 1 || preview->tally().picked < 1); ++frame) runtime.Run(1);
  EXPECT_GE(preview->tally().rooms, 1);
  EXPECT_GE(preview->tally().chests, 1) << "the walker reached and opened a chest";
  EXPECT_GE(preview->tally().picked, 1) << "and took something";
  bool logged = false;
  for (const auto& line : log.lines()) logged = logged || line.text.find("LevelPreview: opened ") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_GE(hero->data()->money, money);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// K strikes the hero down; after the delay the hero is resurrected (in the town, whose scene
// exists): whole, rested, and the record marked for resurrection.
TEST(LevelPreview, KillingTheHeroLeadsToTheResurrection) {
  MemoryStore store;
  test::LevelTestRuntime runtime(store, 7, RegisterLevelPreviewComponents);
  runtime.runtime().settings().sceneOptions = {"--level", "2"};
  ASSERT_TRUE(runtime.runtime().LoadSceneNow("LevelPreview"));
  runtime.Run(3);
  auto* preview = runtime.runtime().FindComponent<LevelPreviewController>();
  ASSERT_NE(preview, nullptr);
  HeroController* hero = preview->hero();
  ASSERT_NE(hero, nullptr);
  Data::Hero* record = hero->data();
  preview->DrainEnergy();
  EXPECT_LE(hero->energy(), 0.0f);
  preview->KillHero();
  EXPECT_FALSE(hero->alive());
  EXPECT_EQ(preview->tally().deaths, 1);
  const int frames = static_cast<int>(preview->resurrectDelay * 60.0f) + 5;
  runtime.Run(frames);
  // The town replaced the scene, and the preview with it (the record lives in the save tree).
  EXPECT_EQ(runtime.runtime().FindComponent<LevelPreviewController>(), nullptr) << "the town was loaded";
  ASSERT_NE(record, nullptr);
  EXPECT_LT(record->injury, 1.0f) << "whole again";
  EXPECT_GT(record->energy, 0.0f) << "rested";
}

}  // namespace
}  // namespace lf

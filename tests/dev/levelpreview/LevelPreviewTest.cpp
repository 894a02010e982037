// The LevelPreview scene on the null back ends: the floor driver with the walking marker, keys,
// and a walk through a door into the neighbouring room.
#include <gtest/gtest.h>

#include "dev/levelpreview/LevelPreviewController.h"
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
  EXPECT_GT(marker->GetComponent<PreviewWalker>()->relocations(), 0) << "the door told the hero";
  EXPECT_EQ(second->GetHero(), marker);
  // Standing at the entry door does not send the marker straight back.
  runtime.Run(30);
  EXPECT_EQ(controller->currentRoom(), second);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace lf

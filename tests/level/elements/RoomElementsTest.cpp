/*
 * Drives doors, portals, levers, gates, lights and point areas through their public calls and
 * checks their state between frames. Most tests create an element, run a frame, set its prefab and
 * call Init, then use it through Interact or SetStageTrigger. The way callbacks and the hero's
 * component write to one journal, so its order shows who was told first. Elements with a view may
 * finish their action some frames later, which is why many checks come in pairs, one straight
 * after the call and one after running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/Portal.h"
#include "level/elements/RoomElementDoor.h"
#include "level/elements/RoomElementGates.h"
#include "level/elements/RoomElementLight.h"
#include "level/elements/RoomElementPointsArea.h"
#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/render_nodes/RenderComponents.h"

namespace lf {
namespace {

// The hero's side of a relocation, recording into a shared journal.
class JournalUser : public Component, public ElementUser {
 public:
  // Not owned. It must be set before the first relocation call, because both overrides write
  // through it unchecked; the fixture's constructor does this.
  std::vector<std::string>* journal = nullptr;
  void OnRelocating(bool teleport) override { journal->push_back(teleport ? "teleport" : "relocate"); }
  void OnRelocationCancelled() override { journal->push_back("cancelled"); }
};

class RoomElementsTest : public ::testing::Test {
 protected:
  RoomElementsTest() {
    hero_ = runtime_.scene().CreateNode("Hero");
    hero_->AddComponent<JournalUser>()->journal = &journal_;
  }
  template <typename T>
  T* Element(const char* name) {
    // The frame runs before the caller has set any field, so an element that needs its fields in
    // its first frame has to be built by hand, as the light test does.
    T* element = runtime_.scene().CreateNode(name)->AddComponent<T>();
    runtime_.Run(1);
    return element;
  }

  test::RoomTestRuntime runtime_;
  Node* hero_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(RoomElementsTest, ALockedDoorCannotBeUsedAndAnOpenedOneStaysUnusable) {
  auto* door = Element<Door>("Door");
  door->prefab = "DoorWooden";
  // Returning true accepts the way. The entry written here can be compared in order with those of
  // the hero.
  door->Init([&](Direction d) {
    journal_.push_back("door " + std::string(DirectionName(d)));
    return true;
  });
  ASSERT_NE(door->view(), nullptr);
  Node* bars = door->view()->lockedView.Get();
  ASSERT_NE(bars, nullptr);
  EXPECT_FALSE(bars->activeSelf());
  auto* stage = Element<RoomElementDoor>("Stage");
  stage->door = door;
  // The stage element passes its trigger on to the door it points to: true locks it and shows the
  // bars, false unlocks it and hides them.
  stage->SetStageTrigger(true);
  EXPECT_FALSE(door->interactable());
  EXPECT_TRUE(bars->activeSelf());
  stage->SetStageTrigger(false);
  EXPECT_TRUE(door->interactable());
  EXPECT_FALSE(bars->activeSelf());

  door->Interact(*hero_);
  EXPECT_EQ(journal_, std::vector<std::string>{"relocate"}) << "the hero is told at once, the door waits for its leaf";
  runtime_.Run(60);
  // The direction was never set on the door, so "Up" is the value it starts with.
  EXPECT_EQ(journal_, (std::vector<std::string>{"relocate", "door Up"}));
  // Unlocking does not bring back a door whose way was accepted.
  door->Lock(false);
  EXPECT_FALSE(door->interactable());
}

// With no prefab there is nothing to wait for, so the callback runs inside Interact and its entry
// comes before the hero's. The entrance below has a prefab and shows the opposite order: the hero
// hears "relocate" at once and the callback follows within 60 frames.
TEST_F(RoomElementsTest, APortalWithoutViewCallsBackBeforeTheTeleportStarts) {
  auto* portal = Element<Portal>("Portal");
  portal->destination = Destination::Town;
  portal->Init([&](Destination d) {
    journal_.push_back("portal " + std::to_string(static_cast<int>(d)));
    return true;
  });
  EXPECT_EQ(portal->interactionType(), InteractionType::Exit);
  portal->Interact(*hero_);
  EXPECT_EQ(journal_, (std::vector<std::string>{"portal 2", "teleport"}));
  EXPECT_FALSE(portal->interactable());

  auto* entrance = Element<DungeonEntrance>("Entrance");
  entrance->prefab = "PortalStairs";
  entrance->Init([&](Destination) {
    journal_.push_back("entrance");
    return true;
  });
  journal_.clear();
  entrance->Interact(*hero_);
  EXPECT_EQ(journal_, std::vector<std::string>{"relocate"});
  runtime_.Run(60);
  EXPECT_EQ(journal_, (std::vector<std::string>{"relocate", "entrance"}));
}

TEST_F(RoomElementsTest, ARefusedWayLeavesTheDoorAndThePortalUsable) {
  // The callbacks capture this flag by reference, so changing it later changes the answer of
  // elements that are already set up.
  bool accept = false;
  auto* door = Element<Door>("Door");
  door->Init([&](Direction) { return accept; });
  auto* portal = Element<Portal>("Portal");
  portal->Init([&](Destination) { return accept; });
  door->Interact(*hero_);
  portal->Interact(*hero_);
  EXPECT_TRUE(door->interactable());
  EXPECT_TRUE(portal->interactable()) << "a refused portal is not spent";
  EXPECT_TRUE(journal_.empty()) << "a way refused at once never tells the hero it is leaving";

  // A door with a leaf asks once the leaf has opened: the hero was told, and is told it stays.
  auto* woodenDoor = Element<Door>("WoodenDoor");
  woodenDoor->prefab = "DoorWooden";
  woodenDoor->Init([&](Direction) { return accept; });
  woodenDoor->Interact(*hero_);
  EXPECT_EQ(journal_, std::vector<std::string>{"relocate"});
  runtime_.Run(60);
  // The refusal comes after the hero was told, so a second entry has to take the first one back,
  // and the door can be used again.
  EXPECT_EQ(journal_, (std::vector<std::string>{"relocate", "cancelled"}));
  EXPECT_TRUE(woodenDoor->interactable());
  accept = true;
  // The same door and portal that were refused are tried again; once accepted, both are spent.
  door->Interact(*hero_);
  portal->Interact(*hero_);
  EXPECT_FALSE(door->interactable());
  EXPECT_FALSE(portal->interactable());
}

TEST_F(RoomElementsTest, ALeverTurnsOnceThenWaitsForTheNextStage) {
  auto* room = Element<Room>("Room");
  auto* lever = Element<Lever>("Lever");
  lever->prefab = "LeverWall";
  int pulled = 0;
  lever->Init(*room, [&] { ++pulled; });
  ASSERT_NE(lever->view(), nullptr);
  // Init adds the lever to the room's elements, which is why it takes the room.
  EXPECT_EQ(room->GetElements().size(), 1u);
  EXPECT_EQ(lever->interactionType(), InteractionType::Use);
  EXPECT_TRUE(lever->interactable());
  LightComponent* lamp = lever->view()->lightSource.Get();
  ASSERT_NE(lamp, nullptr);
  lever->Interact(*hero_);
  EXPECT_FALSE(lever->interactable());
  // The lever is unusable from the moment it is pulled, but its callback waits for the turn to
  // end, within the 40 frames run next.
  EXPECT_EQ(pulled, 0);
  runtime_.Run(40);
  EXPECT_EQ(pulled, 1);
  EXPECT_FALSE(lamp->enabled()) << "a turned lever is dark";
  // A new stage makes the turned lever usable again, and ending the stage takes that away even
  // though nobody pulled it.
  lever->SetStageTrigger(true);
  EXPECT_TRUE(lever->interactable());
  lever->SetStageTrigger(false);
  EXPECT_FALSE(lever->interactable());
}

TEST_F(RoomElementsTest, GatesNeverClosedAreSwitchedOffWithoutTheirAnimation) {
  auto* gates = Element<RoomElementGates>("Gates");
  gates->prefab = "GateBars";
  gates->Init();
  ASSERT_NE(gates->view(), nullptr);
  EXPECT_FALSE(gates->view()->node().activeSelf()) << "gates start off";
  // Opening gates that were never closed changes nothing: the view stays off and no animation
  // starts.
  gates->SetStageTrigger(false);
  EXPECT_FALSE(gates->view()->node().activeSelf());
  EXPECT_FALSE(gates->view()->openAnimation->isPlaying());
  gates->SetStageTrigger(true);
  EXPECT_TRUE(gates->view()->node().activeSelf());
  EXPECT_TRUE(gates->view()->navMeshObstacle->closed());
  // These gates were closed, so opening them plays the animation, and the obstacle is checked as
  // open after 90 frames.
  gates->SetStageTrigger(false);
  EXPECT_TRUE(gates->view()->openAnimation->isPlaying());
  runtime_.Run(90);
  EXPECT_FALSE(gates->view()->navMeshObstacle->closed());
}

TEST_F(RoomElementsTest, ALightStartingOffIsDarkWithoutParticles) {
  Node* node = runtime_.scene().CreateNode("Torch");
  // Built without the Element helper so that prefab and startValue are set before the first frame
  // runs.
  auto* light = node->AddComponent<RoomElementLight>();
  light->prefab = "TorchWall";
  light->startValue = false;
  runtime_.Run(2);
  ASSERT_NE(light->view(), nullptr);
  EXPECT_FALSE(light->view()->lightSource->enabled());
  EXPECT_FALSE(light->view()->effectSource->system.isPlaying());
  light->SetStageTrigger(true);
  EXPECT_TRUE(light->view()->lightSource->enabled());
  EXPECT_TRUE(light->view()->effectSource->system.isPlaying());
}

TEST_F(RoomElementsTest, APointsAreaKeepsItsWalkablePointsOnce) {
  Node* floor = runtime_.scene().CreateNode("Floor");
  // The floor spans x from -3 to 3, and its top lies at y = 0: a height of 0.2 centred on -0.1.
  floor->SetLocalScale({6.0f, 0.2f, 6.0f});
  floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
  floor->AddComponent<NavMeshSource>();
  // The mesh has to be in place before the points are first asked for, since they are looked up on
  // it.
  runtime_.navigation().SetNavMesh(BuildNavMesh(*floor, "Floor").navMesh);
  auto* area = Element<RoomElementPointsArea>("Area");
  // Points at x -8, -4, 0, 4, 8, searched within 4.5 m: the outer two are too far from the floor.
  area->spawnGrid = {1, 5, {20.0f, 2.0f}};
  // Five columns over 20 m are 4 m apart. The point at -8 is 5 m from the edge at -3, beyond the
  // 4.5 m reach, while the one at -4 is 1 m away and moves onto the floor. With 0 and 4 that
  // leaves three.
  ASSERT_EQ(area->GetPoints().size(), 3u);
  EXPECT_LT(area->GetPoints().front().x, -2.0f);
  EXPECT_GT(area->GetPoints().front().x, -3.0f) << "moved onto the floor";
  // Without a mesh a new search would find no points, so an unchanged count shows that the earlier
  // result is kept.
  runtime_.navigation().SetNavMesh(nullptr);
  EXPECT_EQ(area->GetPoints().size(), 3u);
}

}  // namespace
}  // namespace lf

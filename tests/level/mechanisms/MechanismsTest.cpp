/*
 * Drives the quest-room mechanisms (lever, lever set, block, gateway, platform, water) on a
 * running test scene and checks what they report and when they bar or open the way. A test puts a
 * mechanism in the fixture's room, gives it callbacks where it takes them, asks for a change and
 * then runs frames with runtime_.Run, because movements finish over frames. Checks made before a
 * Run therefore see what happens at once, and checks after it see the movement under way or
 * finished. The frame counts have to match the lengths of the animations, so making an animation
 * longer can fail a test here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "level/mechanisms/QuestRoomBlock.h"
#include "level/mechanisms/QuestRoomGateway.h"
#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "level/mechanisms/QuestRoomPlatform.h"
#include "level/mechanisms/QuestRoomWater.h"
#include "level/mechanisms/MechanismsFixture.h"
#include "level/rooms/Room.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/render_nodes/RenderComponents.h"
#include "presentation/animations/MaterialColorAnimation.h"
#include "presentation/animations/TransformAnimation.h"

namespace lf {
namespace {

using test::MechanismsFixture;

// Levers made here write both of their callbacks into one shared journal_, so a test can check the
// order of the calls, the lever's position at each call, and that nothing was called at all.
class LeverTest : public MechanismsFixture {
 protected:
  QuestRoomLever* MakeLever(const char* name = "Lever") {
    QuestRoomLever* lever = Place<QuestRoomLever>("QuestLever", glm::vec3(0.0f), name);
    // The entry reads isTurnedOn inside the callback, so it holds the position at that instant. A
    // first pull gives "use off" and then "done on", because the position flips before the finish
    // callback runs.
    lever->Init(*room_, [this](QuestRoomLever& l) { journal_.push_back(std::string("use ") + (l.isTurnedOn() ? "on" : "off")); },
                [this](QuestRoomLever& l) { journal_.push_back(std::string("done ") + (l.isTurnedOn() ? "on" : "off")); });
    return lever;
  }
  std::vector<std::string> journal_;
};

TEST_F(LeverTest, APullRunsItsUseAtOnceAndItsFinishWhenTheHandleHasTurned) {
  QuestRoomLever* lever = MakeLever();
  ASSERT_NE(lever->view(), nullptr) << "the shipped template makes its view";
  EXPECT_EQ(lever->interactionType(), InteractionType::Use);
  EXPECT_EQ(lever->range(), 0.0f);
  EXPECT_TRUE(lever->interactable());
  EXPECT_EQ(room_->GetElements().size(), 1u) << "a lever the room already lists joins once";

  lever->Interact(*hero_);
  EXPECT_EQ(journal_, std::vector<std::string>{"use off"}) << "the position flips only when the turn ends";
  EXPECT_FALSE(lever->interactable());
  lever->Interact(*hero_);  // a second use before the handle has turned
  // Forty frames outlast one turn of the handle. Had the second use been accepted, the journal
  // would hold a further "use" entry.
  runtime_.Run(40);
  EXPECT_EQ(journal_, (std::vector<std::string>{"use off", "done on"})) << "the second use was refused";
  EXPECT_TRUE(lever->isTurnedOn());
  EXPECT_FALSE(lever->interactable()) << "a used lever waits for its quest";
  EXPECT_TRUE(lever->view()->onLamp->activeSelf());
  EXPECT_FALSE(lever->view()->offLamp->activeSelf());

  lever->SetStageTrigger(true);
  EXPECT_TRUE(lever->isTurnedOn()) << "enabling never moves the handle";
  // From the on position the pull runs the other way: the use callback still sees on, and the
  // finish callback sees off.
  lever->Interact(*hero_);
  runtime_.Run(40);
  EXPECT_EQ(journal_, (std::vector<std::string>{"use off", "done on", "use on", "done off"}));
  EXPECT_FALSE(lever->isTurnedOn());
  EXPECT_TRUE(lever->view()->offLamp->activeSelf());
}

TEST_F(LeverTest, EnablingALeverWhoseHandleStillTurnsWaitsForTheTurn) {
  QuestRoomLever* lever = MakeLever();
  lever->Interact(*hero_);
  // The enabling arrives in the middle of the turn and is not lost. The lever stays unusable while
  // the handle moves and becomes usable at rest, although a pull otherwise leaves it disabled.
  lever->SetStageTrigger(true);
  EXPECT_FALSE(lever->interactable()) << "its two animations would fight over the handle";
  lever->Interact(*hero_);
  runtime_.Run(40);
  EXPECT_EQ(journal_, (std::vector<std::string>{"use off", "done on"}));
  EXPECT_TRUE(lever->interactable()) << "enabled, and at rest";
}

TEST_F(LeverTest, ResetTurnsOnlyALeverThatIsOnAndKeepsItUnusableWhileItTurns) {
  QuestRoomLever* off = MakeLever("Off");
  // Disabled first, so that the check below can tell a reset that skips this lever from one that
  // would enable it.
  off->SetStageTrigger(false);
  off->Reset();
  EXPECT_FALSE(off->isMoving());
  EXPECT_FALSE(off->interactable()) << "a lever that is off is left as it was: still disabled";

  QuestRoomLever* on = MakeLever("On");
  on->Interact(*hero_);
  runtime_.Run(40);
  // The pull's own entries are cleared, so the check for an empty journal speaks of the reset
  // alone.
  journal_.clear();
  // As in a pull, isTurnedOn keeps its old value until the turn ends. The pull left this lever
  // disabled, and the end of the reset makes it usable without a call to SetStageTrigger.
  on->Reset();
  EXPECT_TRUE(on->isMoving());
  EXPECT_FALSE(on->interactable());
  EXPECT_TRUE(on->isTurnedOn());
  runtime_.Run(40);
  EXPECT_FALSE(on->isTurnedOn());
  EXPECT_TRUE(on->interactable());
  EXPECT_TRUE(journal_.empty()) << "a reset tells nobody";
  EXPECT_TRUE(on->view()->offLamp->activeSelf());
}

TEST_F(LeverTest, ALeverOfARemovedRoomIsNeverUsableAndCallsNobody) {
  QuestRoomLever* lever = MakeLever();
  lever->Interact(*hero_);
  // Kept out of the room's destruction, so that only the room's removal can silence it.
  lever->node().SetParent(nullptr);
  // Removing the room in mid-turn must do two things: block any new use, and swallow the finish
  // callback still to come. The "use" entry was written before the removal, so it stays.
  room_->Remove();
  EXPECT_FALSE(lever->interactable());
  runtime_.Run(40);
  EXPECT_EQ(journal_, std::vector<std::string>{"use off"}) << "the turn that ended with the room gone called nobody";
}

TEST_F(LeverTest, GatewayLeversDrawEveryOrderAlikeAndNeverDropOrRepeatALever) {
  auto* set = runtime_.scene().CreateNode("Levers", &room_->node())->AddComponent<QuestRoomGatewayLevers>();
  std::vector<QuestRoomLever*> levers = {MakeLever("A"), MakeLever("B"), MakeLever("C")};
  // The set draws, enables and resets the levers in this list, so it is filled before any of those
  // calls. Each lever has already had its own Init in MakeLever.
  for (QuestRoomLever* lever : levers) set->levers.emplace_back(lever);
  std::map<std::string, int> orders;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) {
    std::string order;
    for (QuestRoomLever* lever : set->CreateSquence()) order += lever->node().name();
    ++orders[order];
  }
  // Three levers have 3 × 2 × 1 = 6 orders, and each has to turn up at least once.
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    // Sorting makes a dropped or repeated lever visible: "CAB" becomes "ABC", while "CAA" would
    // become "AAC".
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABC") << order;
    // A fair draw gives 6000 / 6 = 1000 for each order, with a standard deviation of about 29 (the
    // root of 6000 × 1/6 × 5/6). A tolerance of 120 is thus about four deviations, so chance alone
    // rarely fails the test.
    EXPECT_NEAR(count, draws / 6, 120) << order;
  }

  set->SetStageTrigger(false);
  for (QuestRoomLever* lever : levers) EXPECT_FALSE(lever->interactable());
  set->SetStageTrigger(true);
  // Only B is pulled, so it alone is on when the set is reset; A shows that a lever already off
  // does not turn.
  levers[1]->Interact(*hero_);
  runtime_.Run(40);
  set->Reset();
  EXPECT_TRUE(levers[1]->isMoving()) << "the lever that is on turns back";
  EXPECT_FALSE(levers[0]->isMoving());
  runtime_.Run(40);
  for (QuestRoomLever* lever : levers) EXPECT_FALSE(lever->isTurnedOn());
}

class BlockTest : public MechanismsFixture {};

TEST_F(BlockTest, ARaisedBlockCutsTheSurfaceAndALoweredOneFreesIt) {
  // This test asks whether a spot can be walked on, so it needs a floor; the other block tests do
  // not ask and do without one.
  BuildFloor();
  auto* block = Place<QuestRoomBlock>("QuestBlock", {2.0f, 0.0f, 0.0f});
  int moved = 0;
  block->Init([&] { ++moved; });
  ASSERT_NE(block->view(), nullptr);
  const glm::vec3 spot{2.0f, 0.0f, 0.0f};
  EXPECT_TRUE(Walkable(spot)) << "a block starts lowered";

  block->SetStageTrigger(true);
  EXPECT_FALSE(Walkable(spot)) << "the way is barred as soon as it starts to rise";
  // This second request comes during the rise. The count of 1 afterwards shows that it brings no
  // second report.
  block->SetStageTrigger(true);
  EXPECT_FALSE(block->isTriggered()) << "raised only when the rise has ended";
  runtime_.Run(80);
  EXPECT_TRUE(block->isTriggered());
  EXPECT_EQ(moved, 1) << "raised twice, it moved and reported once";
  block->SetStageTrigger(true);
  runtime_.Run(10);
  EXPECT_EQ(moved, 1) << "asked for the state it has: nothing";

  // The obstacle closes at the start of the rise and opens only at the end of the sinking, so the
  // spot is barred for as long as the block is in motion.
  block->SetStageTrigger(false);
  EXPECT_FALSE(Walkable(spot)) << "the way stays barred while it sinks";
  runtime_.Run(80);
  EXPECT_TRUE(Walkable(spot));
  EXPECT_FALSE(block->isTriggered());
  EXPECT_EQ(moved, 2);
}

TEST_F(BlockTest, ABlockAskedBackWhileItMovesComesToRestAndReportsOnce) {
  auto* block = Place<QuestRoomBlock>("QuestBlock");
  int moved = 0;
  block->Init([&] { ++moved; });
  block->SetStageTrigger(true);
  runtime_.Run(20);
  // Asked back before the rise has ended. The two requests give one report, for the final rest; a
  // report at the top as well would make the count 2.
  block->SetStageTrigger(false);
  runtime_.Run(200);
  EXPECT_FALSE(block->isTriggered());
  EXPECT_FALSE(block->isMoving());
  EXPECT_EQ(moved, 1);
  EXPECT_FALSE(block->view()->navMeshObstacle->closed());
  const Node* body = block->view()->node().Find("Body");
  ASSERT_NE(body, nullptr);
  // The moving part is the Body child. Its height is read in local space, so the place of the
  // block in the room does not matter.
  EXPECT_NEAR(body->localPosition().y, -2.05f, 1e-3f) << "back down in its slot";
}

TEST_F(BlockTest, ABlockOfARemovedRoomDoesNotReport) {
  auto* block = Place<QuestRoomBlock>("QuestBlock");
  int moved = 0;
  block->Init([&] { ++moved; });
  block->SetStageTrigger(true);
  // Detached so that the room's removal does not destroy the block with it. The block lives on
  // through the eighty frames, and its silence has to come from the removal itself.
  block->node().SetParent(nullptr);
  room_->Remove();
  runtime_.Run(80);
  EXPECT_EQ(moved, 0);
}

class GatewayTest : public MechanismsFixture {};

TEST_F(GatewayTest, TheGatewayStepsOpenAStepAtATimeAndSlidesBack) {
  Node* node = runtime_.runtime().Instantiate("QuestGateway", {1.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0), &room_->node());
  ASSERT_NE(node, nullptr);
  runtime_.Run(1);
  auto* gateway = node->GetComponent<QuestRoomGateway>();
  ASSERT_NE(gateway, nullptr);
  gateway->Init();
  Node* bars = node->Find("Bars");
  const glm::vec3 start = bars->position();
  EXPECT_EQ(gateway->endPosition(), start + glm::vec3(0.0f, 2.3f, 0.0f));
  // Counts the lit lamps by comparing their material colour with lampOnColor, so the result, 0 to
  // 3, can be set against the number of steps opened.
  const auto lampsOn = [&] {
    int lit = 0;
    for (const char* path : {"Frame/Lamp0", "Frame/Lamp1", "Frame/Lamp2"}) {
      lit += node->Find(path)->GetComponent<MeshRenderer>()->material.color == gateway->lampOnColor ? 1 : 0;
    }
    return lit;
  };
  NavObstacle* obstacle = gateway->navMeshObstacle.Get();
  ASSERT_NE(obstacle, nullptr);

  // Each Move lifts the bars by a third of 2.3, so they stand about 0.77, 1.53 and 2.3 above the
  // start. Sixty frames let one step end before the next is asked for.
  for (int step = 1; step <= 3; ++step) {
    gateway->Move();
    runtime_.Run(60);
    EXPECT_NEAR(bars->position().y, start.y + 2.3f * step / 3.0f, 1e-3f) << "step " << step;
    EXPECT_EQ(gateway->openSteps(), step);
    EXPECT_EQ(lampsOn(), step);
    EXPECT_EQ(obstacle->closed(), step < 3) << "the way opens only with the last step";
  }
  gateway->Move();
  runtime_.Run(60);
  EXPECT_NEAR(bars->position().y, start.y + 2.3f, 1e-3f) << "every step played: a further move does nothing";

  // Reset also takes the step count back to zero: the Move after it lifts the bars by one third
  // again, where the Move before it did nothing.
  gateway->Reset();
  runtime_.Run(120);
  EXPECT_NEAR(bars->position().y, start.y, 1e-3f);
  EXPECT_EQ(lampsOn(), 0);
  EXPECT_TRUE(obstacle->closed());
  gateway->Move();
  runtime_.Run(60);
  EXPECT_NEAR(bars->position().y, start.y + 2.3f / 3.0f, 1e-3f) << "after sliding back it steps again from the start";

  // Here false means open and true means closed. The bars jump without a frame being run, while
  // the obstacle is checked only after one.
  gateway->SetStageTrigger(false);
  EXPECT_EQ(bars->position(), gateway->endPosition()) << "placed open at once";
  runtime_.Run(1);
  EXPECT_FALSE(obstacle->closed());
  EXPECT_EQ(lampsOn(), 3);
  gateway->SetStageTrigger(true);
  EXPECT_EQ(bars->position(), start);
}

class PlatformTest : public MechanismsFixture {};

TEST_F(PlatformTest, APlatformIsWalkableOnlyOnceRisenAndStopsBeingSoBeforeItSinks) {
  Node* node = runtime_.runtime().Instantiate("QuestPlatform", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &room_->node());
  runtime_.Run(1);
  auto* platform = node->GetComponent<QuestRoomPlatform>();
  ASSERT_NE(platform, nullptr);
  EXPECT_FALSE(platform->walkable()) << "a platform starts sunk in the lava";
  platform->Hide();
  EXPECT_FALSE(platform->isMoving()) << "hiding a hidden platform does nothing";

  platform->Show();
  EXPECT_FALSE(platform->walkable());
  // Thirty frames fall inside the rise, and ninety in all outlast it.
  runtime_.Run(30);
  EXPECT_FALSE(platform->walkable()) << "still rising";
  runtime_.Run(60);
  EXPECT_TRUE(platform->walkable());
  platform->Show();
  EXPECT_FALSE(platform->isMoving()) << "showing a shown platform does nothing";

  platform->Hide();
  EXPECT_FALSE(platform->walkable()) << "the surface goes before the platform sinks";
  EXPECT_TRUE(platform->isMoving());
  // A Show during the sinking is remembered rather than dropped. After 70 frames the platform
  // still cannot be walked on, and after 150 both the sinking and the new rise are over.
  platform->Show();  // while it sinks
  runtime_.Run(70);
  EXPECT_FALSE(platform->walkable()) << "it sinks first";
  runtime_.Run(80);
  EXPECT_TRUE(platform->walkable()) << "then rises as asked";
  EXPECT_NEAR(node->Find("Slab")->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(PlatformTest, WaterIsSetToEitherColourAtOnceOrFadesAndCallsBack) {
  Node* node = runtime_.runtime().Instantiate("QuestWater", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &room_->node());
  runtime_.Run(1);
  auto* water = node->GetComponent<QuestRoomWater>();
  ASSERT_NE(water, nullptr);
  MaterialColorAnimation* animation = water->waterAnimation.Get();
  ASSERT_NE(animation, nullptr);
  MeshRenderer* surface = animation->meshRenderer.Get();
  ASSERT_NE(surface, nullptr);
  // False sets the end colour and true the start colour. Going to the end first makes the
  // following call a real change, and it leaves the surface at the colour from which the fade
  // begins.
  water->SetStageTrigger(false);
  EXPECT_EQ(surface->material.color, animation->endColor);
  water->SetStageTrigger(true);
  EXPECT_EQ(surface->material.color, animation->startColor);
  int done = 0;
  water->ChangeColor([&] { ++done; });
  // At 60 frames the fade is under way, and by 210 it has reached its end colour and called back
  // once.
  runtime_.Run(60);
  EXPECT_EQ(done, 0);
  EXPECT_NE(surface->material.color, animation->startColor);
  runtime_.Run(150);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(surface->material.color, animation->endColor);
}

}  // namespace
}  // namespace lf

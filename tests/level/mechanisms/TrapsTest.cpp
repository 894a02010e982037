/*
 * Checks when the room's traps strike, whom they strike and when they stop, by running frames and
 * reading the blows that the fixture's hero and creature have collected. Flame, spikes and lava
 * work on their own timers, while darts fly only on Trigger. Most checks look a little before and
 * a little after an expected event, and the waits of a test add up, so changing one wait shifts
 * the checks after it. The tests do not clear the blows, so a count is the total since the test
 * began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/mechanisms/MechanismsFixture.h"
#include "level/mechanisms/QuestRoomTrapDarts.h"
#include "level/mechanisms/QuestRoomTrapFlame.h"
#include "level/mechanisms/QuestRoomTrapLava.h"
#include "level/mechanisms/QuestRoomTrapSpikes.h"
#include "platform/render_nodes/RenderComponents.h"
#include "units/projectiles/Arrow.h"

namespace lf {
namespace {

using test::MechanismsFixture;

// Given to Run as the frame length, so that waits in seconds do not depend on the runtime's
// default step.
constexpr float FRAME = 1.0f / 60.0f;

class TrapsTest : public MechanismsFixture {
 protected:
  // Frames of FRAME seconds until `seconds` have passed.
  void RunFor(float seconds) { runtime_.Run(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
  std::size_t heroBlows() const { return heroUnit_->blows.size(); }
  // Frames until the jet's burst begins; the seconds that took.
  float RunUntilBurst(const QuestRoomTrapFlame& flame) {
    float waited = 0.0f;
    // The limit of 20 seconds ends the loop for a flame that never starts, so the test fails on
    // its checks instead of hanging.
    while (!flame.isPlaying() && waited < 20.0f) {
      runtime_.Run(1, FRAME);
      waited += FRAME;
    }
    return waited;
  }
};

TEST_F(TrapsTest, AFlameBurstStrikesSixTimesWhatItsMaskHoldsAndSparesTheRest) {
  auto* flame = Place<QuestRoomTrapFlame>("TrapFlame");
  ASSERT_NE(flame->view(), nullptr);
  EXPECT_FALSE(flame->view()->jet->activeSelf());
  // The timer starts at `delay`: the first burst comes `cooldown` − `delay` seconds in.
  EXPECT_NEAR(RunUntilBurst(*flame) + FRAME, flame->cooldown - flame->delay, 1.5f * FRAME);
  EXPECT_TRUE(flame->view()->jet->activeSelf());
  ASSERT_EQ(flame->view()->effects.size(), 1u);
  EXPECT_TRUE(flame->view()->effects[0]->system.isPlaying()) << "sparks fly while it burns";
  RunFor(3.05f);
  EXPECT_FALSE(flame->view()->effects[0]->system.isPlaying());
  EXPECT_FALSE(flame->isPlaying());
  EXPECT_FALSE(flame->view()->jet->activeSelf()) << "the jet goes out with the burst";
  ASSERT_EQ(heroBlows(), 6u);
  EXPECT_TRUE(creatureUnit_->blows.empty()) << "the jet strikes the hero's layer only";
  const Damage& blow = heroUnit_->blows.front();
  EXPECT_EQ(blow.value, flame->damage);
  EXPECT_EQ(blow.point, flame->position());
  EXPECT_EQ(blow.force, 1.0f);
  EXPECT_EQ(blow.effect.type, StatusEffectType::None);
  EXPECT_FALSE(blow.critical);

  // The next burst comes `cooldown` seconds after the last one ended.
  RunFor(flame->cooldown - 0.15f);
  EXPECT_FALSE(flame->isPlaying());
  // With a burst of three seconds, 0.05 s of the wait had passed before the last run, which
  // brought it to cooldown − 0.1 s. These 0.2 s carry it to cooldown + 0.1 s.
  RunFor(0.2f);
  EXPECT_TRUE(flame->isPlaying());
}

TEST_F(TrapsTest, TheStrikesOfABurstFallBetweenItsSpacings) {
  auto* flame = Place<QuestRoomTrapFlame>("TrapFlame");
  RunUntilBurst(*flame);
  std::vector<float> at;
  float time = 0.0f;
  while (time < 3.0f) {
    const std::size_t before = heroBlows();
    // Steps much finer than FRAME time the strikes, and the tolerance of 0.011 s is about two of
    // them. A frame is noted once however many blows it brings, so two strikes in one frame would
    // show up in the size check.
    runtime_.Run(1, 0.005f);
    time += 0.005f;
    if (heroBlows() > before) at.push_back(time);
  }
  // Six strikes share three seconds, so they lie 3 / 6 = 0.5 s apart. The first falls half a
  // spacing in, at 0.25 s, and the last at 0.25 + 5 × 0.5 = 2.75 s.
  const std::vector<float> expected = {0.25f, 0.75f, 1.25f, 1.75f, 2.25f, 2.75f};
  ASSERT_EQ(at.size(), expected.size());
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.011f) << "strike " << i;
  EXPECT_EQ(flame->attackCount(), 6);
}

TEST_F(TrapsTest, ADisabledFlameFinishesItsBurstAndStartsNoOther) {
  auto* flame = Place<QuestRoomTrapFlame>("TrapFlame");
  RunUntilBurst(*flame);
  RunFor(1.0f);
  // One second in, the strikes at 0.25 and 0.75 s have fallen and four are still to come. The next
  // run reaches 3.1 s, past the end of the burst.
  flame->SetStageTrigger(false);
  RunFor(2.1f);
  EXPECT_EQ(heroBlows(), 6u) << "the burst burned to its end";
  RunFor(6.0f);
  EXPECT_EQ(heroBlows(), 6u);
  EXPECT_FALSE(flame->isPlaying());
  flame->SetStageTrigger(true);
  // A whole cooldown and a small margin, enough even if the wait starts afresh when the trap is
  // enabled.
  RunFor(flame->cooldown + 0.1f);
  EXPECT_TRUE(flame->isPlaying());
}

TEST_F(TrapsTest, SpikesStrikeOnceAtTheTopOfEachRise) {
  auto* spikes = Place<QuestRoomTrapSpikes>("TrapSpikes");
  ASSERT_NE(spikes->view(), nullptr);
  // delay 0, cooldown 2.5: the first rise begins 2.5 s in, strikes when up (0.35 s), sinks (0.8 s).
  RunFor(2.4f);
  EXPECT_FALSE(spikes->isPlaying());
  RunFor(0.15f);
  EXPECT_TRUE(spikes->isPlaying());
  EXPECT_EQ(heroBlows(), 0u) << "rising: the warning before the strike";
  // The clock goes from 2.55 s to 2.95 s, past the strike due at 2.5 + 0.35 = 2.85 s.
  RunFor(0.4f);
  ASSERT_EQ(heroBlows(), 1u);
  EXPECT_EQ(heroUnit_->blows[0].value, spikes->damage);
  EXPECT_TRUE(creatureUnit_->blows.empty());
  RunFor(0.9f);
  EXPECT_FALSE(spikes->isPlaying()) << "down again";
  EXPECT_EQ(heroBlows(), 1u);
  // The spikes were down at 2.85 + 0.8 = 3.65 s, so the next rise begins at 6.15 s and strikes at
  // 6.5 s. The clock now reaches 6.75 s.
  RunFor(2.9f);
  EXPECT_EQ(heroBlows(), 2u) << "the next rise counts from when they were down";

  spikes->SetStageTrigger(false);
  // A trap still running would strike again at about 10.15 s and 13.8 s, both within these 8
  // seconds, and would reach four blows.
  RunFor(8.0f);
  EXPECT_LE(heroBlows(), 3u) << "disabled: at most the rise in progress ends";
}

TEST_F(TrapsTest, AHeroOutsideATrapsBoxIsNotStruck) {
  hero_->SetPosition({3.0f, 0.0f, 0.0f});
  Place<QuestRoomTrapFlame>("TrapFlame");
  Place<QuestRoomTrapSpikes>("TrapSpikes", {0.0f, 0.0f, 0.0f}, "Spikes");
  // Four seconds include the first strike of the spikes, at 2.85 s.
  RunFor(4.0f);
  EXPECT_EQ(heroBlows(), 0u);
}

TEST_F(TrapsTest, LavaBombsLandOnTheTargetAndBurnTheRoomsHero) {
  auto* lava = Place<QuestRoomTrapLava>("TrapLava", {0.0f, 0.0f, -4.0f});
  lava->Init(*room_);
  // The shipped vent's target lies 4 m ahead of it: where the hero stands.
  Node* mark = lava->warningMark.Get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf()) << "no bomb in the air yet";
  RunFor(lava->cooldown - 0.1f);
  EXPECT_EQ(lava->bombsInFlight(), 0) << "the first bomb flies `cooldown` seconds after the trap is armed";
  // The two waits add up to cooldown + 0.05 s, just after the first launch.
  RunFor(0.15f);
  EXPECT_EQ(lava->bombsInFlight(), 1);
  EXPECT_TRUE(mark->activeSelf()) << "the landing place is marked while the bomb flies";
  RunFor(1.5f);
  EXPECT_EQ(lava->bombsInFlight(), 0);
  EXPECT_FALSE(mark->activeSelf());
  ASSERT_FALSE(heroUnit_->blows.empty()) << "the burning patch strikes the hero";
  EXPECT_EQ(heroUnit_->blows[0].value, lava->damage);
  EXPECT_TRUE(creatureUnit_->blows.empty()) << "the patch aims at the hero alone";

  lava->SetStageTrigger(false);
  // Fire already burning may still strike after the trap is disarmed, so the count to compare with
  // is taken only once these three seconds have passed.
  RunFor(3.0f);
  const std::size_t blows = heroBlows();
  RunFor(8.0f);
  EXPECT_EQ(lava->bombsInFlight(), 0);
  EXPECT_EQ(heroBlows(), blows) << "disarmed: no more bombs";
}

TEST_F(TrapsTest, ADartFliesFromItsLauncherAndStopsAtTheFirstThingItMeets) {
  auto* darts = Place<QuestRoomTrapDarts>("TrapDarts", {0.0f, 0.0f, -5.0f});
  ASSERT_NE(darts->view(), nullptr);
  RunFor(2.0f);
  EXPECT_EQ(heroBlows(), 0u) << "a dart trap fires only when told";
  Mount* dart = darts->Trigger();
  ASSERT_NE(dart, nullptr);
  // Checked before any frame runs, while the dart has not yet moved from its launch point.
  EXPECT_EQ(dart->position(), darts->view()->firePoint->position());
  RunFor(1.0f);
  ASSERT_EQ(heroBlows(), 1u);
  EXPECT_EQ(heroUnit_->blows[0].value, darts->damage);

  // A wall between the launcher and the hero takes the next dart.
  Node* wall = runtime_.scene().CreateNode("Wall");
  wall->SetPosition({0.0f, 0.0f, -2.5f});
  auto* box = wall->AddComponent<BoxCollider>();
  // The box is centred one metre up and is two metres high, so it stands on the ground. With a
  // depth of 0.3 it fills z from −2.65 to −2.35, between the launcher at −5 and the hero.
  box->center = {0.0f, 1.0f, 0.0f};
  box->size = {3.0f, 2.0f, 0.3f};
  runtime_.Run(1);
  darts->Trigger();
  RunFor(1.0f);
  EXPECT_EQ(heroBlows(), 1u);
}

TEST_F(TrapsTest, TrapsOfARemovedRoomNeverFireAgain) {
  auto* flame = Place<QuestRoomTrapFlame>("TrapFlame");
  auto* lava = Place<QuestRoomTrapLava>("TrapLava", {0.0f, 0.0f, -4.0f}, "Lava");
  lava->Init(*room_);
  RunUntilBurst(*flame);
  RunFor(0.5f);
  const std::size_t before = heroBlows();
  // The first strike falls 0.25 s into a burst, so half a second brings one. Without it, the
  // unchanged count at the end would say little about the removal.
  ASSERT_GT(before, 0u);
  // Taken out of the room first, as a room that is left hands its children over with it, so that
  // the traps outlive the room by a frame.
  flame->node().SetParent(nullptr);
  lava->node().SetParent(nullptr);
  room_->Remove();
  RunFor(0.1f);
  EXPECT_FALSE(flame->isPlaying()) << "the burning jet went out with its room";
  // Long enough for the rest of the burst, whose strikes from 0.75 s on must not arrive.
  RunFor(6.0f);
  EXPECT_EQ(heroBlows(), before);
  EXPECT_EQ(lava->bombsInFlight(), 0);
}

}  // namespace
}  // namespace lf

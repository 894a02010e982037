// Status effects on a unit: tick timing, refreshes, stuns, saving without live references and
// restoring onto the loading unit.
#include <gtest/gtest.h>

#include <limits>

#include "platform/json/Json.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "units/combat/UnitController.h"
#include "units/status/StatusEffectsController.h"

namespace lf {
namespace {

// Takes poison like the hero (the float blow), counts stuns.
class Hero : public UnitController {
 public:
  float health() const override { return 100.0f; }
  // Poison ticks arrive here. Injury is a share of health, so a blow of 5 on 100 health adds 0.05.
  void Hit(float damage) override {
    AddInjury(damage);
    poisonTicks.push_back(elapsed);
  }
  // Passes the call on so that stunned() really changes, and notes repeated calls too, which lets
  // tests tell a refresh from a first stun.
  void Stun(bool value) override {
    UnitController::Stun(value);
    stunCalls.push_back(value);
  }
  // Advanced only by Run. Tests that call Tick themselves leave it at 0 and look only at the
  // number of ticks.
  float elapsed = 0.0f;
  std::vector<float> poisonTicks;
  std::vector<bool> stunCalls;
};

// Does not take the float blow, like creatures.
class Creature : public UnitController {
 public:
  float health() const override { return 100.0f; }
};

constexpr float FRAME = 1.0f / 60.0f;
// The fields are type, duration in seconds, number of ticks and strength per tick. This one gives
// 5 at 1, 2 and 3 s; the stun below needs no ticks and has a count of 0.
const StatusEffectConfig POISON{StatusEffectType::Poison, 3.0f, 3, 5.0f};
const StatusEffectConfig STUN{StatusEffectType::Stun, 1.0f, 0, 0.0f};
const StatusEffectConfig HEAL{StatusEffectType::Heal, 2.0f, 2, 10.0f};

class StatusEffectsTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  // The controller is ticked by hand and not through runtime frames, so a test decides exactly how
  // much time an effect sees.
  StatusEffectsTest() {
    Node* node = runtime().scene().CreateNode("Hero");
    hero = node->AddComponent<Hero>();
    effects = node->AddComponent<StatusEffectsController>();
    effects->Init(hero);
  }
  void Run(float seconds) {
    for (int frames = static_cast<int>(std::lround(seconds / FRAME)); frames > 0; --frames) {
      // Moved on before the tick, so a blow is stamped with the end of its frame.
      hero->elapsed += FRAME;
      effects->Tick(FRAME);
    }
  }
  Hero* hero = nullptr;
  StatusEffectsController* effects = nullptr;
};

TEST_F(StatusEffectsTest, PoisonTicksOncePerIntervalTheLastInTheFrameItRunsOut) {
  effects->AddEffect(POISON);
  Run(3.5f);
  ASSERT_EQ(hero->poisonTicks.size(), 3u);
  EXPECT_NEAR(hero->poisonTicks[0], 1.0f, 2 * FRAME);
  EXPECT_NEAR(hero->poisonTicks[1], 2.0f, 2 * FRAME);
  EXPECT_NEAR(hero->poisonTicks[2], 3.0f, 2 * FRAME);
  EXPECT_NEAR(hero->injury(), 0.15f, 1e-5f);
  EXPECT_EQ(effects->Active(StatusEffectType::Poison), nullptr);
  ASSERT_EQ(effects->effects().size(), 1u);  // kept, inactive, for the next refresh
}

// Effects of one type share a single entry. The refresh at 1.5 s throws away the two ticks the
// first poison had left and starts counting anew, so the next ones fall at 2.5 and 3.5 s.
TEST_F(StatusEffectsTest, ASecondPoisonRestartsTheFirstInsteadOfAddingUp) {
  effects->AddEffect(POISON);
  Run(1.5f);
  effects->AddEffect({StatusEffectType::Poison, 2.0f, 2, 1.0f});
  ASSERT_EQ(effects->effects().size(), 1u);
  Run(2.5f);
  // One tick of the first (at 1 s), then the second's two ticks at 1 s intervals.
  ASSERT_EQ(hero->poisonTicks.size(), 3u);
  EXPECT_NEAR(hero->poisonTicks[1], 2.5f, 2 * FRAME);
  EXPECT_NEAR(hero->injury(), 0.05f + 0.02f, 1e-5f);
}

TEST_F(StatusEffectsTest, HealOfTenOnAHundredLowersInjuryByATenthPerTick) {
  hero->SetHealthRate(0.5f);
  effects->AddEffect(HEAL);
  // One extra frame makes sure that the tick due at 1 s has been given, whatever the rounding.
  Run(1.0f + FRAME);
  EXPECT_NEAR(hero->injury(), 0.4f, 1e-5f);
  Run(1.5f);
  EXPECT_NEAR(hero->injury(), 0.3f, 1e-5f);
}

// The second stun comes at 0.6 s and runs until 1.6 s. At 1.2 s the unit is still stunned,
// although the first would have ended at 1.0 s, and at 1.7 s it is free. The refresh calls
// Stun(true) again, but there is only one Stun(false).
TEST_F(StatusEffectsTest, AStunStunsRestartsOnRefreshAndUnstunsWhenItRunsOut) {
  effects->AddEffect(STUN);
  EXPECT_TRUE(hero->stunned());
  Run(0.6f);
  effects->AddEffect(STUN);  // restarts the timer
  Run(0.6f);
  EXPECT_TRUE(hero->stunned());
  Run(0.5f);
  EXPECT_FALSE(hero->stunned());
  EXPECT_EQ(hero->stunCalls, (std::vector<bool>{true, true, false}));
}

TEST_F(StatusEffectsTest, ReleaseUnstunsAndIsHarmlessWithoutActiveEffects) {
  // With no stun running, the unit must not receive a Stun(false) either.
  effects->Release();
  EXPECT_TRUE(hero->stunCalls.empty());
  effects->AddEffect(STUN);
  effects->AddEffect(POISON);
  effects->Release();
  EXPECT_FALSE(hero->stunned());
  EXPECT_EQ(effects->Active(StatusEffectType::Poison), nullptr);
  // An effect of type None gets no entry. The two counted below are the released stun and poison,
  // which stay in the list as inactive.
  effects->AddEffect({StatusEffectType::None, 5.0f, 1, 1.0f});
  EXPECT_EQ(effects->effects().size(), 2u);
}

TEST_F(StatusEffectsTest, PoisonOnACreatureRunsWithoutEffect) {
  Node* node = runtime().scene().CreateNode("Creature");
  auto* creature = node->AddComponent<Creature>();
  auto* controller = node->AddComponent<StatusEffectsController>();
  controller->Init(creature);
  controller->AddEffect(POISON);
  // 240 frames are 4 s, longer than the poison's 3 s, so its ticks have all come due.
  for (int i = 0; i < 240; ++i) controller->Tick(FRAME);
  EXPECT_EQ(creature->injury(), 0.0f);
}

TEST_F(StatusEffectsTest, SavedEffectsHoldOnlyTheirNumbersAndRestoreOntoTheLoadingUnit) {
  effects->AddEffect(STUN);
  effects->AddEffect(POISON);
  Run(0.5f);
  const std::vector<Data::StatusEffect> saved = effects->Save();
  ASSERT_EQ(saved.size(), 2u);
  // These numbers are what a save holds: 1 for stun, 3 for poison, and 2 for heal in a later test.
  // Renumbering the types would give existing saves another meaning.
  EXPECT_EQ(saved[0].type, 1);
  EXPECT_EQ(saved[1].type, 3);
  const Json stun = *json::Parse(saved[0].data);
  const Json poison = *json::Parse(saved[1].data);
  // Lists the names in stored order, so the comparisons below also pin the order in which the
  // fields are written.
  const auto keys = [](const Json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
  };
  // No "controller" or any other reference to a live object.
  EXPECT_EQ(keys(stun), (std::vector<std::string>{"time", "timer"})) << saved[0].data;
  EXPECT_EQ(keys(poison), (std::vector<std::string>{"time", "timer", "value", "count", "cooldown"}));
  EXPECT_EQ(stun["time"], 1);
  EXPECT_NEAR(stun["timer"].get<float>(), 0.5f, 1e-4f);
  EXPECT_EQ(poison["value"], 5);
  EXPECT_EQ(poison["count"], 3);

  // Another unit loads them: the stun only runs out, it does not stun again.
  Node* node = runtime().scene().CreateNode("Loaded");
  auto* loaded = node->AddComponent<Hero>();
  auto* controller = node->AddComponent<StatusEffectsController>();
  // Restoring does not call Stun(true), though the effect is active again. When it runs out,
  // Stun(false) is still called.
  controller->Init(loaded, saved);
  EXPECT_FALSE(loaded->stunned());
  EXPECT_TRUE(loaded->stunCalls.empty());
  ASSERT_NE(controller->Active(StatusEffectType::Stun), nullptr);
  for (int i = 0; i < 36; ++i) controller->Tick(FRAME);  // 0.6 s: the stun's half second runs out
  EXPECT_EQ(controller->Active(StatusEffectType::Stun), nullptr);
  EXPECT_EQ(loaded->stunCalls, std::vector<bool>{false});
  // The poison resumes where it was: its next tick half a second after the load, on the loader.
  EXPECT_EQ(loaded->poisonTicks.size(), 1u);
  EXPECT_EQ(hero->poisonTicks.size(), 0u);
  // Poison is still second although the stun before it has run out, so finished effects keep their
  // place in a save.
  EXPECT_EQ(controller->Save()[1].type, 3);
}

// The tick timer used to drift apart from the effect's timer (time 1, count 2 at 30 fps ticked once).
TEST_F(StatusEffectsTest, HealAndPoisonGiveExactlyTheirCountAtAnyFrameRate) {
  struct Case {
    float time;
    int count;
    float dt;
  };
  // The ticks must come out right both when frames divide the interval and when they do not. For 1
  // s, 5 ticks and frames of 0.35 s the interval is 0.2 s: the first frame gives one tick, the
  // second those at 0.4 and 0.6, the third those at 0.8 and 1.0.
  const Case cases[] = {{1.0f, 2, 1.0f / 30.0f}, {3.0f, 3, 1.0f / 20.0f}, {3.0f, 3, 1.0f / 24.0f},
                        {2.0f, 7, 1.0f / 60.0f}, {1.0f, 10, 1.0f / 144.0f}, {0.9f, 3, 0.1f},
                        {1.0f, 5, 0.35f},  // frames longer than the interval: two ticks in one frame
                        {10.0f, 40, 1.0f / 30.0f}};
  for (const Case& c : cases) {
    Node* node = runtime().scene().CreateNode("Ticked");
    auto* unit = node->AddComponent<Hero>();
    auto* controller = node->AddComponent<StatusEffectsController>();
    controller->Init(unit);
    controller->AddEffect({StatusEffectType::Poison, c.time, c.count, 0.1f});
    int frames = 0;
    // The limit turns an effect that never ends into a failed check instead of a hanging test.
    while (controller->Active(StatusEffectType::Poison) && frames < 100000) {
      controller->Tick(c.dt);
      ++frames;
    }
    EXPECT_EQ(unit->poisonTicks.size(), static_cast<std::size_t>(c.count))
        << "time " << c.time << ", count " << c.count << ", dt " << c.dt;
    // The effect may outlast its time by no more than the frame in which it ends; the small extra
    // term allows for rounding.
    EXPECT_LE(static_cast<float>(frames) * c.dt, c.time + c.dt + 1e-4f);
  }
}

// Four ticks in 1 s fall at 0.25, 0.5, 0.75 and 1.0 s. The save is made at 0.53 s, so the loading
// unit gets the last two, even when ticked for 2 s.
TEST_F(StatusEffectsTest, ARestoredPoisonGivesOnlyTheTicksItHadLeft) {
  effects->AddEffect({StatusEffectType::Poison, 1.0f, 4, 1.0f});
  for (int i = 0; i < 16; ++i) effects->Tick(1.0f / 30.0f);  // 0.53 s: two ticks given
  ASSERT_EQ(hero->poisonTicks.size(), 2u);
  Node* node = runtime().scene().CreateNode("Loaded");
  auto* loaded = node->AddComponent<Hero>();
  auto* controller = node->AddComponent<StatusEffectsController>();
  controller->Init(loaded, effects->Save());
  for (int i = 0; i < 60; ++i) controller->Tick(1.0f / 30.0f);
  EXPECT_EQ(loaded->poisonTicks.size(), 2u);
}

TEST_F(StatusEffectsTest, AStunOfNoTimeNeverStunsAndEndsARunningOne) {
  // An infinite time would be a stun without end, and a time that is not a number fails every
  // comparison with a limit. Both are refused like zero and negative times, without any call to
  // Stun.
  for (float time : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    effects->AddEffect({StatusEffectType::Stun, time, 0, 0.0f});
    EXPECT_FALSE(hero->stunned()) << time;
  }
  EXPECT_TRUE(hero->stunCalls.empty());
  effects->AddEffect(STUN);
  EXPECT_TRUE(hero->stunned());
  // A stun of no time acts as a refresh that ends at once, so it also lifts the one still running.
  effects->AddEffect({StatusEffectType::Stun, 0.0f, 0, 0.0f});
  EXPECT_FALSE(hero->stunned());
  EXPECT_EQ(effects->Active(StatusEffectType::Stun), nullptr);
}

TEST_F(StatusEffectsTest, InitAgainReleasesTheEffectsOfTheEarlierInit) {
  effects->AddEffect(STUN);
  effects->AddEffect(POISON);
  ASSERT_TRUE(hero->stunned());
  // Unlike Release, which keeps inactive entries, a second Init empties the list. The running stun
  // has to be lifted first, or nothing would be left to unstun the unit.
  effects->Init(hero);
  EXPECT_FALSE(hero->stunned());
  EXPECT_TRUE(effects->effects().empty());
  Run(4.0f);
  EXPECT_TRUE(hero->poisonTicks.empty());
}

TEST_F(StatusEffectsTest, UnreadableOrUnknownSavedEntriesAreSkipped) {
  // In order: two unknown types, text that is not JSON, JSON that is not an object, and one sound
  // heal. A bad entry is passed over by itself and does not stop the ones after it.
  const std::vector<Data::StatusEffect> saved = {
      {0, R"({"time": 1, "timer": 1})"}, {7, R"({"time": 1, "timer": 1})"}, {2, "not json"}, {3, "[1, 2]"},
      {2, R"({"time": 2, "timer": 2, "value": 1, "count": 2, "cooldown": 1})"}};
  effects->Init(hero, saved);
  ASSERT_EQ(effects->effects().size(), 1u);
  EXPECT_EQ(effects->effects()[0]->type(), StatusEffectType::Heal);
}

}  // namespace
}  // namespace lf

// Promotional sequences: reading them, the director's timing, the time, message and health-bar
// clips, and the flying projectile.
#include <gtest/gtest.h>

#include "creatures/view/CreatureHealthBar.h"
#include "presentation/effects/HitEffect.h"
#include "presentation/timeline/TimelineDirector.h"
#include "presentation/timeline/TimelineSequence.h"
#include "presentation/timeline/VideoMountEffect.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Reads promotional sequences from JSON and plays them against a small game runtime. Parse builds
// a sequence and collects faults in the caller's errors, so a test can look at either. The
// TimelinePlay tests hand the sequence to a director on a scene node, then move time with Advance
// or by running frames. What a clip did is read from the game itself: its time scale, the
// messages, a health bar or a node's position.
TimelineSequence Parse(const std::string& text, JsonErrors& errors) {
  const Json root = Json::parse(text);
  return TimelineSequence::Read(JsonReader(root, errors, "Trailer.json"));
}

TEST(TimelineSequence, ReadsEveryClipTypeWithItsSettings) {
  JsonErrors errors;
  const TimelineSequence sequence = Parse(R"({"scene": "Town", "clips": [
      {"type": "VideoEffectAsset", "start": 1, "effect": "Glow", "target": "Elder"},
      {"type": "VideoMessageAsset", "start": 2, "hitEffect": "UnitHitText", "target": "Elder", "text": "Hi",
       "color": "#ff000080", "size": 2},
      {"type": "VideoHealthBarAsset", "start": 0, "duration": 3, "healthBar": "Goblin", "rate": 0.25},
      {"type": "VideoHUDAsset", "show": false, "title": "T", "quickSlots": [2], "interactionType": 3},
      {"type": "VideoTimeAsset", "start": 4, "duration": 2, "timeScale": 0.5, "interval": true, "curve": [[0, 1], [1, 0]]}
    ]})", errors);
  ASSERT_TRUE(errors.ok()) << errors.First();
  EXPECT_EQ(sequence.scene, "Town");
  ASSERT_EQ(sequence.clips.size(), 5u);
  // The last clip to end is the time clip: start 4 plus duration 2 gives 6. The health bar clip
  // ends at 3.
  EXPECT_FLOAT_EQ(sequence.length(), 6.0f) << "without a duration: the end of the last clip";
  // Clips are held by their base type in the order of the file, so each index has to be cast to
  // the type written there.
  const auto* message = dynamic_cast<const VideoMessageBehaviour*>(sequence.clips[1].get());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "Hi");
  // The last two digits of the colour are its alpha: hexadecimal 80 is 128 of 255.
  EXPECT_FLOAT_EQ(message->color.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(message->size, 2.0f);
  const auto* hud = dynamic_cast<const VideoHUDBehaviour*>(sequence.clips[3].get());
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->show);
  EXPECT_EQ(hud->interactionType, InteractionType::Use);
  EXPECT_EQ(hud->quickSlots, std::vector<int>{2});
  const auto* time = dynamic_cast<const VideoTimeBehaviour*>(sequence.clips[4].get());
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->interval);
  // Curve keys are pairs of time and value, so time 1 gives the 0 of the last key.
  EXPECT_FLOAT_EQ(time->curve.Evaluate(1.0f), 0.0f);
}

TEST(TimelineSequence, AFaultNamesTheClipAndLeavesItOut) {
  struct Case {
    const char* name;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"an unknown type", R"({"clips": [{"type": "VideoDanceAsset"}]})", "clips[0].type"},
      {"no type", R"({"clips": [{"start": 1}]})", "clips[0].type"},
      {"a start of the wrong kind", R"({"clips": [{"type": "VideoTimeAsset", "start": "soon"}]})", "clips[0].start"},
      {"an interaction out of range", R"({"clips": [{"type": "VideoHUDAsset", "interactionType": 9}]})",
       "clips[0].interactionType"},
      {"no clips", R"({"scene": "Town"})", "clips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonErrors errors;
    Parse(c.text, errors);
    ASSERT_FALSE(errors.ok());
    // Only the first fault is compared, and the path may stand anywhere in the message, since the
    // document's name comes before it.
    EXPECT_NE(errors.First().find(c.path), std::string::npos) << errors.First();
  }
}

class TimelinePlay : public ::testing::Test {
 protected:
  // The node in the scene owns the director, so the reference is good only as long as that node
  // lives.
  TimelineDirector& Director(TimelineSequence sequence) {
    Node* node = game_.scene().CreateNode("Timeline");
    auto* director = node->AddComponent<TimelineDirector>();
    director->Play(std::move(sequence));
    return *director;
  }
  test::GameTestRuntime game_;
};

TEST_F(TimelinePlay, AnEasedTimeClipSlowsTheGameGraduallyAndLeavesItAtItsLastValue) {
  JsonErrors errors;
  TimelineDirector& director = Director(Parse(R"({"clips": [
      {"type": "VideoTimeAsset", "start": 1, "duration": 2, "timeScale": 0.5, "interval": true,
       "curve": [[0, 1], [1, 0.2]]}]})", errors));
  ASSERT_TRUE(errors.ok()) << errors.First();
  director.Advance(0.5f);
  EXPECT_FLOAT_EQ(game_.runtime().timeScale(), 1.0f) << "not started yet";
  director.Advance(1.5f);  // halfway through the clip
  // At 2 s the clip is (2 - 1) / 2 = 0.5 through. The curve gives 0.6 there, halfway from 1 to
  // 0.2, and the clip's scale of 0.5 multiplies it to 0.3.
  EXPECT_NEAR(game_.runtime().timeScale(), 0.5f * 0.6f, 1e-4f);
  director.Advance(0.4f);
  const float later = game_.runtime().timeScale();
  EXPECT_LT(later, 0.3f);
  // Jumps from 2.4 s to 7.4 s, over the clip's end at 3 s. Without the last frame at the end the
  // scale would stay at its value from 2.4 s instead of reaching 0.5 * 0.2 = 0.1.
  director.Advance(5.0f);  // long past its end: one last frame at the very end
  EXPECT_NEAR(game_.runtime().timeScale(), 0.5f * 0.2f, 1e-5f);
  director.Advance(1.0f);
  EXPECT_NEAR(game_.runtime().timeScale(), 0.1f, 1e-5f) << "left as last set";
  EXPECT_TRUE(director.finished());
}

TEST_F(TimelinePlay, AStepTimeClipSetsTheScaleOnceAtItsStart) {
  JsonErrors errors;
  TimelineDirector& director =
      Director(Parse(R"({"clips": [{"type": "VideoTimeAsset", "start": 0.25, "timeScale": 0.3}]})", errors));
  director.Advance(0.2f);
  EXPECT_FLOAT_EQ(game_.runtime().timeScale(), 1.0f);
  // Time goes from 0.2 to 0.3 s and so passes the start at 0.25 without ever landing on it.
  director.Advance(0.1f);
  EXPECT_FLOAT_EQ(game_.runtime().timeScale(), 0.3f);
  // Set back by hand so that a second application of the clip would show in the check below.
  game_.runtime().SetTimeScale(1.0f);
  director.Advance(1.0f);
  EXPECT_FLOAT_EQ(game_.runtime().timeScale(), 1.0f) << "only once";
}

TEST_F(TimelinePlay, AMessageWithoutItsTargetDoesNothingAndOneWithItShowsAboveIt) {
  Node* elder = game_.scene().CreateNode("Elder");
  elder->SetPosition({2.0f, 0.0f, 3.0f});
  JsonErrors errors;
  Director(Parse(R"({"clips": [
      {"type": "VideoMessageAsset", "start": 0, "hitEffect": "UnitHitText", "target": "Nobody", "text": "Lost"},
      {"type": "VideoMessageAsset", "start": 0, "hitEffect": "UnitHitText", "target": "Elder", "text": "Hello",
       "color": "#00ff00", "size": 1.5}]})", errors));
  // The director also runs from the game's own frames; nothing calls Advance here.
  game_.Run(1);
  std::vector<HitEffect*> messages;
  for (Node* root : game_.scene().Roots()) root->GetComponentsInChildren(messages);
  // Only effects on show count as messages, so inactive ones are left out before counting.
  std::erase_if(messages, [](const HitEffect* m) { return !m->node().activeInHierarchy(); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->text(), "Hello");
  EXPECT_FLOAT_EQ(messages[0]->color().g, 1.0f);
  // Elder stands at height 0, so the message belongs near 1. The wide tolerance leaves room for
  // its movement during the frame.
  EXPECT_NEAR(messages[0]->node().position().y, 1.0f, 0.5f) << "one unit above the target";
}

TEST_F(TimelinePlay, AHealthBarClipHoldsTheBarAtItsRateWhilePlaying) {
  Node* goblin = game_.scene().CreateNode("Goblin");
  // The clip names its bar by the creature's node, Goblin, so the bar has to exist before the clip
  // plays.
  CreatureHealthBar* bar = CreatureHealthBar::Instantiate(game_.runtime(), "CreatureHealthBar", *goblin);
  ASSERT_NE(bar, nullptr);
  JsonErrors errors;
  TimelineDirector& director = Director(Parse(
      R"({"clips": [{"type": "VideoHealthBarAsset", "start": 0, "duration": 1, "healthBar": "Goblin", "rate": 0.3}]})",
      errors));
  director.Advance(0.1f);
  EXPECT_FLOAT_EQ(bar->rate(), 0.3f);
  // Stands for the game changing the bar in the middle of the clip. The next step has to put 0.3
  // back, so the clip must write its rate repeatedly and not just at its start.
  bar->SetRate(0.9f);
  director.Advance(0.1f);
  EXPECT_FLOAT_EQ(bar->rate(), 0.3f);
}

TEST_F(TimelinePlay, AProjectileThatMeetsNothingDisappearsAtTheEndOfItsRange) {
  Node* node = game_.scene().CreateNode("Bolt");
  auto* bolt = node->AddComponent<VideoMountEffect>();
  bolt->range = 10.0f;
  bolt->speed = 5.0f;
  // Range and speed are set after the component was added. Switching the node off and on makes the
  // timer start from these values: 10 / 5 = 2 s.
  node->SetActive(false);
  node->SetActive(true);  // enabled: the timer starts
  EXPECT_FLOAT_EQ(bolt->timer(), 2.0f);
  game_.Run(60 + 50);  // 1.83 s
  EXPECT_TRUE(node->activeSelf());
  // 110 frames of 1/60 s at speed 5 come to about 9.17 units along z. One frame covers about 0.08,
  // so the tolerance allows for one frame more or less.
  EXPECT_NEAR(node->position().z, 5.0f * 110.0f / 60.0f, 0.1f);
  // 125 frames in all, about 2.08 s, just past the timer.
  game_.Run(15);
  EXPECT_FALSE(node->activeSelf()) << "removed after 2 s";
}

}  // namespace
}  // namespace lf

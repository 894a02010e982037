// Mixer snapshots and timed transitions.
#include "platform/audio/AudioMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Two tracks, as the music cross-fade uses them.
AudioMixer TwoTracks() {
  // The starting volumes equal the Track1 snapshot, so a move to Track2 changes both groups, in
  // opposite directions.
  AudioMixer mixer;
  mixer.AddGroup("Track1", 1.0f);
  mixer.AddGroup("Track2", 0.0f);
  mixer.AddSnapshot({"Track1", {{"Track1", 1.0f}, {"Track2", 0.0f}}});
  mixer.AddSnapshot({"Track2", {{"Track1", 0.0f}, {"Track2", 1.0f}}});
  return mixer;
}

TEST(AudioMixerTest, ATransitionMovesVolumesLinearlyOverItsTime) {
  AudioMixer mixer = TwoTracks();
  ASSERT_TRUE(mixer.TransitionTo("Track2", 2.0f));
  EXPECT_TRUE(mixer.transitioning());
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 1.0f);  // nothing moves before time passes

  // 0.5 s is a quarter of the 2 s transition, so Track1 falls from 1 to 0.75 and Track2 rises from
  // 0 to 0.25.
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.75f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.25f);
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.5f);

  // 1 s has passed and 5 s more overshoots the 2 s by far. Progress has to stop at the end, or the
  // volumes would run past 0 and 1.
  mixer.Update(5.0f);  // a long frame ends the transition exactly on the snapshot
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.0f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 1.0f);
  EXPECT_FALSE(mixer.transitioning());
  EXPECT_EQ(mixer.snapshot(), "Track2");
}

TEST(AudioMixerTest, ATransitionStartedMidwayStartsFromTheCurrentVolumes) {
  AudioMixer mixer = TwoTracks();
  mixer.TransitionTo("Track2", 2.0f);
  mixer.Update(1.0f);  // 0.5 / 0.5
  mixer.TransitionTo("Track1", 1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.5f);
  // Half of the new 1 s covers half of the way left from 0.5: Track1 reaches 0.5 + 0.5 * 0.5 =
  // 0.75. Starting from the old snapshot's volumes instead would make the music jump.
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.75f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.25f);
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.0f);
}

TEST(AudioMixerTest, GroupsASnapshotDoesNotNameGoOnTowardTheirTarget) {
  AudioMixer mixer = TwoTracks();
  // This snapshot names Track1 alone, which leaves Track2 without a new target.
  mixer.AddSnapshot({"Track1Quiet", {{"Track1", 0.2f}}});
  mixer.TransitionTo("Track2", 2.0f);
  mixer.Update(1.0f);  // Track2 at 0.5 on its way to 1
  mixer.TransitionTo("Track1Quiet", 1.0f);
  // Track1 is half way from 0.5 to 0.2, which is 0.35. Track2 is half way from 0.5 to its earlier
  // target of 1, which is 0.75; its old transition also had 1 s left.
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.35f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.75f);
  mixer.Update(0.5f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.2f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 1.0f);
}

TEST(AudioMixerTest, InstantTransitionsUnknownSnapshotsAndGroups) {
  AudioMixer mixer = TwoTracks();
  // A duration of 0 applies the snapshot inside the call, with no Update needed.
  EXPECT_TRUE(mixer.TransitionTo("Track2", 0.0f));
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 1.0f);
  EXPECT_FALSE(mixer.transitioning());

  LogCapture log;
  // An unknown snapshot returns false and is logged, and both the current snapshot and the volumes
  // stay as they were.
  EXPECT_FALSE(mixer.TransitionTo("Battle", 1.0f));
  EXPECT_TRUE(log.Contains("Audio: no mixer snapshot \"Battle\""));
  EXPECT_EQ(mixer.snapshot(), "Track2");
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 1.0f);
  // A group that cannot be found gives 1, the neutral factor, so sound outside the mixer keeps its
  // own volume.
  EXPECT_FLOAT_EQ(mixer.Volume(""), 1.0f);         // no group
  EXPECT_FLOAT_EQ(mixer.Volume("Effects"), 1.0f);  // unknown group

  mixer.TransitionTo("Track1", 1.0f);
  mixer.SetVolume("Track1", 0.3f);  // a direct setting takes the group out of the transition
  // The transition runs to its end here, yet Track1 keeps the 0.3 set by hand while Track2 still
  // arrives at 0.
  mixer.Update(1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 0.3f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.0f);
}

TEST(AudioMixerTest, ConfigReadsGroupsSnapshotsAndTheStartSnapshot) {
  JsonErrors errors;
  std::optional<AudioMixerConfig> config =
      AudioMixerConfig::Load(test::ContentDir() / "sounds" / "mixers" / "Music.json", errors);
  ASSERT_TRUE(config) << errors.First();
  AudioMixer mixer(*config);
  // The start snapshot is in force right after construction, without a transition.
  EXPECT_EQ(mixer.snapshot(), "Track1");
  EXPECT_FLOAT_EQ(mixer.Volume("Track1"), 1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume("Track2"), 0.0f);
  EXPECT_TRUE(mixer.HasSnapshot("Track2"));

  struct Case {
    const char* text;
    const char* error;
  };
  // These texts are all well-formed JSON, which the unchecked dereference of the parse result
  // below relies on. The mistakes are in the fields, and each expected error begins with the path
  // of the field at fault.
  const Case cases[] = {
      {R"({"snapshots": {}})", "mixers/Bad.json.groups: missing"},
      {R"({"groups": {"A": 9}, "snapshots": {}})", "mixers/Bad.json.groups.A: volume outside 0..4"},
      {R"({"groups": {"A": 1}, "snapshots": {"S": {"A": "up"}}})", "mixers/Bad.json.snapshots.S.A: expected a finite number"},
      {R"({"groups": {"A": 1}, "snapshots": {"S": {"A": 0}}, "start": "T"})",
       "mixers/Bad.json.start: no snapshot \"T\" in snapshots"},
      {R"({"groups": {"A": 1}, "snapshots": {}, "fade": 2})", "mixers/Bad.json.fade: unknown field"},
  };
  for (const Case& c : cases) {
    JsonErrors caseErrors;
    AudioMixerConfig::Read(JsonReader(*json::Parse(c.text), caseErrors, "mixers/Bad.json"));
    // Only the beginning of the message is compared, so a case may leave out the end of a longer
    // message.
    EXPECT_EQ(caseErrors.First().substr(0, std::string(c.error).size()), c.error) << c.text;
  }
}

}  // namespace
}  // namespace lf

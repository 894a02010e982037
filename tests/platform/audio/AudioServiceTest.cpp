// The audio service over the silent device: sources, one-shots, the music cross-fade, the master
// volume and the mute switches.
#include "platform/audio/AudioService.h"

#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// A clip of constant samples, since these tests look at length, volume and position and not at the
// sound. The cast drops a fraction of a sample.
PcmClip Tone(float seconds) {
  PcmClip clip;
  clip.samples.assign(static_cast<std::size_t>(seconds * PcmClip::SAMPLE_RATE), 0.25f);
  return clip;
}

class AudioServiceTest : public ::testing::Test {
 protected:
  AudioServiceTest() : audio_(MakeDevice()) {
    AudioMixer mixer;
    mixer.AddGroup("Track1", 1.0f);
    mixer.AddGroup("Track2", 0.0f);
    mixer.AddSnapshot({"Track1", {{"Track1", 1.0f}, {"Track2", 0.0f}}});
    mixer.AddSnapshot({"Track2", {{"Track1", 0.0f}, {"Track2", 1.0f}}});
    // The mixer is in place before a test creates a source, because a source's group is looked up
    // at creation and an unknown one is logged.
    audio_.SetMixer(std::move(mixer));
    shortClip_ = audio_.AddClip("Short", Tone(0.5f));
    longClip_ = audio_.AddClip("Long", Tone(4.0f));
  }

  // Runs while audio_ is being initialised. It keeps a plain pointer to the device before
  // ownership passes to the service, so that tests can inspect the voices.
  std::unique_ptr<AudioDevice> MakeDevice() {
    auto device = std::make_unique<SilentAudio>();
    device_ = device.get();
    return device;
  }

  // Starts a looping music source at full volume in the given group. The clip is set before Play,
  // as a source without a clip stays stopped.
  SourceHandle Track(const char* group, ClipHandle clip) {
    SourceHandle source = audio_.CreateSource({AudioCategory::Music, group, 1.0f, 1.0f, true});
    audio_.SetClip(source, clip);
    audio_.Play(source);
    return source;
  }

  // The volumes the device was given, in the order the voices started.
  std::vector<float> Volumes() const {
    std::vector<float> volumes;
    for (const SilentAudio::Voice& voice : device_->ActiveVoices()) volumes.push_back(voice.volume);
    return volumes;
  }

  // Must stay declared before audio_. Members are initialised in declaration order, and MakeDevice
  // writes this pointer during the initialisation of audio_; declared later, the nullptr here
  // would overwrite it.
  SilentAudio* device_ = nullptr;  // owned by audio_
  AudioService audio_;
  ClipHandle shortClip_;
  ClipHandle longClip_;
};

TEST_F(AudioServiceTest, SnapshotTransitionsCrossFadeTheMusicTracksOverTime) {
  Track("Track1", longClip_);
  Track("Track2", shortClip_);
  // Exact comparison of floats works here because 0, 0.25, 0.5, 0.75 and 1 have exact binary
  // forms.
  EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.0f}));

  ASSERT_TRUE(audio_.TransitionTo("Track2", 2.0f));
  audio_.Update(1.0f);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 0.5f}));
  audio_.Update(1.0f);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 1.0f}));

  // Back half way, then the other way again: each transition starts where the last one got to.
  audio_.TransitionTo("Track1", 2.0f);
  // 1 s of 2 s brings the volumes from 0 and 1 to 0.5 each. The next transition takes 1 s, and
  // half of it moves them to 0.25 and 0.75.
  audio_.Update(1.0f);
  audio_.TransitionTo("Track2", 1.0f);
  audio_.Update(0.5f);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.25f, 0.75f}));
  // Both tracks kept looping all along, the silent one too.
  EXPECT_EQ(device_->ActiveVoices().size(), 2u);
}

TEST_F(AudioServiceTest, VolumesMultiplySourceGroupAndMasterAndMuteSwitchesSilenceTheirCategory) {
  SourceHandle music = Track("Track1", longClip_);
  audio_.SetVolume(music, 0.5f);
  audio_.mixer().SetVolume("Track1", 0.5f);
  audio_.SetMasterVolume(0.5f);
  audio_.PlayOneShot(longClip_, 0.8f);
  // The music plays at 0.5 source * 0.5 group * 0.5 master = 0.125. The one-shot has no group, so
  // it gets 0.8 * 0.5 = 0.4.
  EXPECT_EQ(Volumes(), (std::vector<float>{0.125f, 0.4f}));

  audio_.SetMuted(AudioCategory::Music, true);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.4f}));
  EXPECT_EQ(audio_.State(music), SourceState::Playing);  // muted music goes on silently
  // The free one-shot falls silent with this switch, so it belongs to the Effects category.
  // Unmuting the music brings back 0.125 from the factors, which muting left alone.
  audio_.SetMuted(AudioCategory::Effects, true);
  audio_.SetMuted(AudioCategory::Music, false);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.125f, 0.0f}));

  // The sound switch of the game: the master volume at 0 silences everything.
  audio_.SetMuted(AudioCategory::Effects, false);
  audio_.SetMasterVolume(0.0f);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.0f, 0.0f}));
  audio_.SetMasterVolume(1.0f);
  // With the master at 1 the other factors show again: 0.5 * 0.5 = 0.25 for the music and 0.8 for
  // the one-shot. Neither voice was ended by the silence.
  EXPECT_EQ(Volumes(), (std::vector<float>{0.25f, 0.8f}));
}

TEST_F(AudioServiceTest, OneShotsOverlapAndEndWithTheirClip) {
  audio_.PlayOneShot(shortClip_, 1.0f, 2.0f);  // twice as fast: over after 0.25 s
  audio_.PlayOneShot(shortClip_);
  audio_.PlayOneShot(ClipHandle{});  // no clip: nothing
  EXPECT_EQ(device_->ActiveVoices().size(), 2u);
  EXPECT_FLOAT_EQ(device_->ActiveVoices()[0].pitch, 2.0f);
  // The fast one-shot needs 0.5 / 2 = 0.25 s and is over. The other is at 0.3 s of 0.5 s and ends
  // in the next update, at 0.6 s.
  audio_.Update(0.3f);
  EXPECT_EQ(device_->ActiveVoices().size(), 1u);
  audio_.Update(0.3f);
  EXPECT_TRUE(device_->ActiveVoices().empty());
}

TEST_F(AudioServiceTest, SourcesPlayStopPauseAndLoop) {
  SourceHandle source = audio_.CreateSource();
  audio_.Play(source);  // no clip yet
  EXPECT_EQ(audio_.State(source), SourceState::Stopped);

  audio_.SetClip(source, shortClip_);
  audio_.Play(source);
  EXPECT_EQ(audio_.State(source), SourceState::Playing);
  audio_.Update(0.2f);
  audio_.Pause(source);
  audio_.Update(1.0f);  // paused: no time passes for it
  EXPECT_EQ(audio_.State(source), SourceState::Paused);
  // A paused voice still counts as active on the device and keeps its position.
  EXPECT_FLOAT_EQ(device_->ActiveVoices().at(0).position, 0.2f);
  audio_.Resume(source);
  audio_.Update(0.4f);  // past the end of a clip that does not loop
  EXPECT_EQ(audio_.State(source), SourceState::Stopped);

  audio_.SetLoop(source, true);
  audio_.Play(source);
  audio_.Update(1.2f);
  EXPECT_EQ(audio_.State(source), SourceState::Playing);
  // 1.2 s is two whole rounds of the 0.5 s clip and 0.2 s of the third. The tolerance allows for
  // rounding when the position wraps.
  EXPECT_NEAR(device_->ActiveVoices().at(0).position, 0.2f, 1e-5f);

  // The same clip again changes nothing; Play starts it over; another clip stops it.
  int started = device_->startedCount();
  audio_.SetClip(source, shortClip_);
  EXPECT_EQ(audio_.State(source), SourceState::Playing);
  audio_.Play(source);
  // Starting over uses a new voice and ends the old one: the count of starts grows by one while a
  // single voice stays active.
  EXPECT_EQ(device_->startedCount(), started + 1);
  EXPECT_EQ(device_->ActiveVoices().size(), 1u);
  audio_.SetClip(source, longClip_);
  EXPECT_EQ(audio_.State(source), SourceState::Stopped);
  EXPECT_TRUE(device_->ActiveVoices().empty());
}

TEST_F(AudioServiceTest, OneShotsOnASourceFollowItsVolumeAndPitchAndStopWithIt) {
  SourceHandle source = audio_.CreateSource({AudioCategory::Effects, "", 0.5f, 1.25f, false});
  audio_.PlayOneShot(source, longClip_, 0.5f);
  audio_.PlayOneShot(source, shortClip_);
  // The one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25 and 1 * 0.5 = 0.5.
  EXPECT_EQ(Volumes(), (std::vector<float>{0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(device_->ActiveVoices()[0].pitch, 1.25f);
  // A change of the source's volume reaches one-shots that are already playing, each keeping its
  // own factor.
  audio_.SetVolume(source, 1.0f);
  EXPECT_EQ(Volumes(), (std::vector<float>{0.5f, 1.0f}));
  audio_.Stop(source);
  EXPECT_TRUE(device_->ActiveVoices().empty());

  audio_.PlayOneShot(source, longClip_);
  // Destroying a source also ends its one-shots, so no voice outlives the source it follows.
  audio_.DestroySource(source);
  EXPECT_TRUE(device_->ActiveVoices().empty());
}

TEST_F(AudioServiceTest, ClipsLoadFromRecipesOnceByName) {
  EXPECT_EQ(audio_.FindClip("Short"), shortClip_);
  // A name that is taken gives back the existing handle and the new samples are dropped: the
  // length below is still 0.5 s, not 1 s.
  EXPECT_EQ(audio_.AddClip("Short", Tone(1.0f)), shortClip_);
  EXPECT_FLOAT_EQ(audio_.ClipSeconds(shortClip_), 0.5f);
  EXPECT_FALSE(audio_.FindClip("Hit"));

  JsonErrors errors;
  int loaded = audio_.LoadClips(test::ContentDir() / "sounds", errors);
  EXPECT_TRUE(errors.ok()) << errors.First();
  EXPECT_GE(loaded, 7);
  std::optional<ClipHandle> hit = audio_.FindClip("Hit");
  ASSERT_TRUE(hit);
  EXPECT_EQ(audio_.ClipName(*hit), "Hit");
  EXPECT_GT(audio_.ClipSeconds(*hit), 0.05f);
  // Loading the same recipe again returns the first handle, so handles already given out stay
  // valid.
  EXPECT_EQ(audio_.LoadClip(test::ContentDir() / "sounds" / "Hit.json", errors), hit);

  // A separate error list, so that First() can only come from the missing file.
  JsonErrors missing;
  EXPECT_FALSE(audio_.LoadClip(test::ContentDir() / "sounds" / "Nowhere.json", missing));
  EXPECT_EQ(missing.First(), "sounds/Nowhere.json: cannot read the file");
}

TEST_F(AudioServiceTest, ASourceInAnUnknownGroupPlaysOutsideTheMixer) {
  LogCapture log;
  SourceHandle source = audio_.CreateSource({AudioCategory::Music, "Track9", 0.5f, 1.0f, true});
  EXPECT_TRUE(log.Contains("Audio: no mixer group \"Track9\"; the source plays outside the mixer"));
  audio_.SetClip(source, longClip_);
  audio_.Play(source);
  // The source's own 0.5 comes through unchanged, with no group factor and the master at its
  // default.
  EXPECT_EQ(Volumes(), (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace lf

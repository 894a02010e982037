// The SDL2_mixer back end on SDL's dummy driver: it opens, plays clips and falls back by itself.
#include "platform/audio_sdl/SdlMixerAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, as the pointer from getenv may become invalid once
    // setenv changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that did not exist before is removed rather than set to an empty string, which
      // programs can tell apart.
      unsetenv(name_);
    }
  }

 private:
  // The pointer is stored, not the text, so the name must outlive this object, as a string literal
  // does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlMixerAudioTest, PlaysClipsOnTheDummyDriver) {
  // Declared first and therefore destroyed last: the variable keeps its value until the device is
  // closed.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<SdlMixerAudio> device = SdlMixerAudio::Open();
  if (!device) GTEST_SKIP() << "no audio device opens here, not even the dummy one";
  EXPECT_EQ(std::string(device->driver()), "dummy");

  // Kept for direct calls to the device after the service takes ownership; valid as long as audio
  // lives.
  SdlMixerAudio* sdl = device.get();
  AudioService audio(std::move(device));
  JsonErrors errors;
  std::optional<ClipHandle> hit = audio.LoadClip(test::ContentDir() / "sounds" / "Hit.json", errors);
  std::optional<ClipHandle> theme = audio.LoadClip(test::ContentDir() / "sounds" / "ThemeCavesCalm.json", errors);
  ASSERT_TRUE(hit && theme) << errors.First();

  SourceHandle music = audio.CreateSource({AudioCategory::Music, "", 0.6f, 1.0f, true});
  audio.SetClip(music, *theme);
  audio.Play(music);
  audio.PlayOneShot(*hit, 1.0f, 1.3f);  // a pitched copy
  audio.PlayOneShot(*hit);
  EXPECT_EQ(audio.State(music), SourceState::Playing);

  // Real time has to pass here, as the SDL device plays on its own clock and not through Update.
  SDL_Delay(30);
  audio.Pause(music);
  audio.SetMasterVolume(0.5f);
  audio.Resume(music);
  audio.Update(0.03f);
  EXPECT_EQ(audio.State(music), SourceState::Playing);

  // Every channel busy: one more sound is dropped, not a crash.
  for (int i = 0; i < SdlMixerAudio::CHANNELS + 4; ++i) audio.PlayOneShot(*theme);
  // The loop asked for four voices more than there are channels, and the theme lasts for seconds,
  // so no channel is free. Start then reports failure by its result.
  EXPECT_FALSE(sdl->Start(DeviceClip{1}, {}));
  EXPECT_FALSE(sdl->Start(DeviceClip{99}, {}));  // no such clip
  audio.Stop(music);
  EXPECT_EQ(audio.State(music), SourceState::Stopped);
}

TEST(SdlMixerAudioTest, FallsBackToTheDummyDriverWithOneLogLine) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  std::unique_ptr<SdlMixerAudio> device = SdlMixerAudio::Open();
  if (!device) GTEST_SKIP() << "no audio device opens here, not even the dummy one";
  EXPECT_EQ(std::string(device->driver()), "dummy");
  // An assertion that ends the test, since the lines below index the first entry.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("playing through SDL's dummy driver"), std::string::npos) << log.lines()[0].text;
}

TEST(SdlMixerAudioTest, OpenAudioDeviceAlwaysGivesADevice) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<AudioDevice> device = OpenAudioDevice();
  ASSERT_TRUE(device);
  // Which of the two it is depends on whether SDL can open a device on the machine.
  EXPECT_TRUE(device->name() == "SDL2_mixer" || device->name() == "silent");
}

}  // namespace
}  // namespace lf

// The audio back end that plays nothing: it keeps every voice's state and moves it on in time, so
// headless runs and tests see the same voices, volumes and endings as with a sound device.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace lf {

class SilentAudio final : public AudioDevice {
 public:
  struct Voice {
    DeviceClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    float position = 0.0f;  // seconds into the clip
  };

  explicit SilentAudio(int maxVoices = 64) : maxVoices_(maxVoices) {}

  std::string_view name() const override { return "silent"; }
  DeviceClip CreateClip(const PcmClip& clip) override;
  DeviceVoice Start(DeviceClip clip, const VoiceStart& start) override;
  void SetVolume(DeviceVoice voice, float volume) override;
  void SetPaused(DeviceVoice voice, bool paused) override;
  void Stop(DeviceVoice voice) override;
  bool IsActive(DeviceVoice voice) const override;
  void Update(float unscaledDeltaTime) override;

  // What tests look at.
  std::optional<Voice> Find(DeviceVoice voice) const;
  std::vector<Voice> ActiveVoices() const;  // in the order they started
  int startedCount() const { return started_; }
  float ClipSeconds(DeviceClip clip) const;

 private:
  int maxVoices_;
  std::vector<float> clipSeconds_;  // by clip id - 1
  std::map<std::uint32_t, Voice> voices_;
  std::uint32_t nextVoice_ = 1;
  int started_ = 0;
};

}  // namespace lf

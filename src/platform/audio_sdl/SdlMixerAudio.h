// The SDL2_mixer audio back end: clips become 16-bit chunks at the device's rate, each voice is
// one mixer channel (looping channels for music and other looping sources).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace lf {

class SdlMixerAudio final : public AudioDevice {
 public:
  static constexpr int CHANNELS = 32;  // voices that can sound at once

  // Opens the default sound device; when none opens, retries once with SDL's dummy driver (and
  // says so in one log line). Nothing when that fails too: the caller uses the silent back end.
  static std::unique_ptr<SdlMixerAudio> Open();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  std::string_view name() const override { return "SDL2_mixer"; }
  const char* driver() const;  // SDL's audio driver in use ("pulseaudio", "dummy", ...)
  DeviceClip CreateClip(const PcmClip& clip) override;
  DeviceVoice Start(DeviceClip clip, const VoiceStart& start) override;
  void SetVolume(DeviceVoice voice, float volume) override;
  void SetPaused(DeviceVoice voice, bool paused) override;
  void Stop(DeviceVoice voice) override;
  bool IsActive(DeviceVoice voice) const override;

 private:
  struct Chunk;
  struct Channel;

  SdlMixerAudio(int frequency, int channels);
  std::unique_ptr<Chunk> MakeChunk(const PcmClip& clip, float pitch) const;
  // The channel of a live voice, or -1.
  int ChannelOf(DeviceVoice voice) const;

  int frequency_;
  int outputChannels_;
  std::vector<std::unique_ptr<Chunk>> clips_;  // by clip id - 1
  std::vector<PcmClip> sources_;  // the samples of each clip, for pitched copies
  std::vector<Channel> channels_;
};

// The SDL2_mixer device, or the silent one when no device (not even the dummy driver) opens.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace lf

// What an audio back end provides: clips uploaded once, and voices that play them. AudioService
// drives it with volumes that already include the mixer, the mute switches and the master volume.
#pragma once

#include <string_view>

#include "platform/audio/AudioHandles.h"
#include "platform/audio/PcmClip.h"

namespace lf {

struct VoiceStart {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed: 2 plays an octave higher and twice as fast
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string_view name() const = 0;
  // Keeps its own copy of the samples, in whatever form it plays. None when the clip is unusable.
  virtual DeviceClip CreateClip(const PcmClip& clip) = 0;
  // None when no voice is free: the sound is dropped.
  virtual DeviceVoice Start(DeviceClip clip, const VoiceStart& start) = 0;
  virtual void SetVolume(DeviceVoice voice, float volume) = 0;
  virtual void SetPaused(DeviceVoice voice, bool paused) = 0;
  virtual void Stop(DeviceVoice voice) = 0;
  // From Start until the voice is stopped or its clip has ended without a loop; paused voices are active.
  virtual bool IsActive(DeviceVoice voice) const = 0;
  // A real device plays in its own time; the silent device moves its voices on by this much.
  virtual void Update(float unscaledDeltaTime) { (void)unscaledDeltaTime; }
};

}  // namespace lf

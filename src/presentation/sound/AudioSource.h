// A sound source on a scene object: one source of the audio service with its clip, loop, volume,
// pitch, category and mixer group, made when first used and destroyed with the component.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioService.h"
#include "platform/scene/Component.h"

namespace lf {

class AudioSource : public Component {
 public:
  // Configured. The clip is a clip name; it is looked up when the source is first used.
  std::string clip;
  SourceSettings settings;

  // The source of the audio service; nothing when the runtime has no audio service.
  std::optional<SourceHandle> handle();
  AudioService* audio() const;

  // Plays the clip from its start (again when it was playing); nothing without a clip.
  void Play();
  void Stop();
  // Plays a clip once over whatever the source plays; one-shots overlap and stop with the source.
  void PlayOneShot(ClipHandle clip);
  // A new clip stops the source; none clears it.
  void SetClip(std::optional<ClipHandle> clip);
  std::optional<ClipHandle> currentClip();
  void SetLoop(bool loop);
  // Applies to one-shots and plays started from now on.
  void SetPitch(float pitch);
  float pitch() const { return settings.pitch; }
  bool isPlaying();

  // "clip" (name), "volume", "pitch", "loop", "category" ("effects" or "music"), "group" (mixer group).
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDestroy() override;

 private:
  std::optional<SourceHandle> source_;
  bool clipResolved_ = false;
};

}  // namespace lf

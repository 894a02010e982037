// A sound of a scene object (a footstep, a cry, a wound): one of its clips, chosen at random and
// played once at a random pitch on a local sound source; plays overlap.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/math/Range.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "presentation/sound/AudioSource.h"

namespace lf {

class SoundEffect : public Component {
 public:
  // Configured.
  Weak<AudioSource> audioSource;
  std::vector<std::string> audioClips;  // clip names
  Range::Float pitch{1.0f, 1.0f};
  bool playOnEnable = false;

  // Draws the pitch (both ends included), then the clip (the only one, or a uniform index), from
  // the game's random generator, and plays it once. Without a source or clips it warns and plays
  // nothing.
  void Play();
  // Replaces the clips with a copy of the given ones.
  void SetAudioClips(std::span<const std::string> clips);

  // "audioSource" (path of a node with an AudioSource, default this node), "audioClips", "pitch"
  // ({"min", "max"}), "playOnEnable".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::string audioSourcePath_;
};

}  // namespace lf

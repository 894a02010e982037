// What takes a skin's voice: the hero's view (its wound, death and skill sounds).
#pragma once

namespace lf {

struct SkinAudioConfig;

class SkinVoice {
 public:
  virtual ~SkinVoice() = default;
  virtual void SetSoundEffects(const SkinAudioConfig& config) = 0;
};

}  // namespace lf

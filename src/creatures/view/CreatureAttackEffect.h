// What accompanies a long attack (a breath's flames, a charge's dust): switched on and off by the
// long-attack animation's "OnLongAttack" event. The base does nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ParticleEmitter;

class CreatureAttackEffect : public Component {
 public:
  virtual void Play(bool /*value*/) {}
};

// Starts and stops a particle system and a looping sound, each when set.
class CreatureParticleAttackEffect : public CreatureAttackEffect {
 public:
  Weak<ParticleEmitter> effectParticleSystem;  // node path "effectParticleSystem"; default the own node
  std::string audioSource;                     // a sound clip name, looped while playing

  void Play(bool value) override;
  bool playing() const { return playing_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<SourceHandle> source_;
  bool playing_ = false;
};

}  // namespace lf

// A light (torch, brazier, crystal) that a scenario stage turns on and off.
#pragma once

#include <string>

#include "level/elements/RoomElement.h"

namespace lf {

class AudioSource;
class LightComponent;
class ParticleEmitter;

class LightView : public Component {
 public:
  Weak<LightComponent> lightSource;
  Weak<ParticleEmitter> effectSource;
  Weak<AudioSource> audioSource;  // a looping sound (a crackle, a hum); may be empty

  // The light, the sound and the particles, each when present.
  void Turn(bool on);
  void TurnLight(bool on);
  // Starts the sound (unless it already plays) or stops it.
  void TurnAudio(bool on);
  void TurnEffect(bool on);
  void Configure(const ComponentConfig& config) override;
};

class RoomElementLight : public RoomElement {
 public:
  std::string prefab;
  bool startValue = true;

  void SetStageTrigger(bool value) override;
  LightView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 protected:
  // Creates the view (it exists from the element's creation on).
  void Awake() override;
  // Elements made by code get their view here, once their fields are set.
  void Start() override;

 private:
  Weak<LightView> view_;
};

}  // namespace lf

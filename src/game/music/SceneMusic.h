// The room scenarios' music joined to the sound manager: installed as the runtime's ScenarioMusic
// service by the play scenes, it passes themes and effects to SoundManager::Find. The scenarios
// stay free of the sound library, and a scene without this component plays no room music.
#pragma once

#include "platform/scene/Component.h"
#include "scenarios/base/ScenarioMusic.h"

namespace lf {

class ComponentRegistry;

class SceneMusic : public Component, public ScenarioMusic {
 public:
  // ScenarioMusic. Each asks the manager for itself; nothing when there is none.
  void PlayTheme(const std::string& clipName) override;
  void PlayPrevious() override;
  void PlayEffect(const std::string& clipName) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// "SceneMusic".
void RegisterMusicComponents(ComponentRegistry& registry);

}  // namespace lf

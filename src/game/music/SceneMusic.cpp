// Room scenarios' themes and effects through the sound manager.
#include "game/music/SceneMusic.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

// Passes room scenarios' music requests to the sound manager, which is looked up anew on each
// call; Awake publishes this component as the runtime's ScenarioMusic service, and without a
// manager a request does nothing.
void SceneMusic::Awake() { runtime().SetService<ScenarioMusic>(this); }

void SceneMusic::OnDestroy() {
  // Another instance may have taken over the service by now, so it is cleared just when it still
  // points here.
  if (runtime().Service<ScenarioMusic>() == this) runtime().SetService<ScenarioMusic>(nullptr);
}

void SceneMusic::PlayTheme(const std::string& clipName) {
  if (SoundManager* manager = SoundManager::Find(runtime())) manager->SetBackgroundTheme(clipName, true);
}

void SceneMusic::PlayPrevious() {
  if (SoundManager* manager = SoundManager::Find(runtime())) manager->PlayBackBackgroundTheme();
}

void SceneMusic::PlayEffect(const std::string& clipName) {
  if (SoundManager* manager = SoundManager::Find(runtime())) manager->PlaySoundEffect(clipName);
}

void RegisterMusicComponents(ComponentRegistry& registry) { registry.Register<SceneMusic>("SceneMusic"); }

}  // namespace lf

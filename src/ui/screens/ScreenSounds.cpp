// Screen sounds over the sound manager.
#include "ui/screens/ScreenSounds.h"

#include "presentation/sound/SoundManager.h"
#include "ui/framework/UISounds.h"

namespace lf {

// Sends the screens' sound requests to the SoundManager, looked up at each call. Without one,
// clips and the sound switch go through UISounds, while the two theme calls do nothing. An empty
// clip name is ignored, so a screen with no clip configured stays silent.
void ScreenSounds::Play(Runtime& runtime, std::string_view clip) {
  if (clip.empty()) return;
  if (SoundManager* manager = SoundManager::Find(runtime)) {
    manager->PlaySoundUI(clip);
  } else {
    UISounds::Play(runtime, clip);
  }
}

bool ScreenSounds::soundEnabled(Runtime& runtime) {
  const SoundManager* manager = SoundManager::Find(runtime);
  return manager ? manager->sound() : UISounds::soundEnabled(runtime);
}

// Makes the same choice as soundEnabled, so a value is read back from where it was written.
void ScreenSounds::SetEnableSound(Runtime& runtime, bool value) {
  if (SoundManager* manager = SoundManager::Find(runtime)) {
    manager->SetEnableSound(value);
  } else {
    UISounds::SetEnableSound(runtime, value);
  }
}

void ScreenSounds::SetTheme(Runtime& runtime, std::string_view clip, bool loop) {
  if (clip.empty()) return;
  if (SoundManager* manager = SoundManager::Find(runtime)) manager->SetBackgroundTheme(clip, loop);
}

void ScreenSounds::PlayBackTheme(Runtime& runtime) {
  if (SoundManager* manager = SoundManager::Find(runtime)) manager->PlayBackBackgroundTheme();
}

}  // namespace lf

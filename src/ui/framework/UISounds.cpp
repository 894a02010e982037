// Interface clips and the sound switch.
#include "ui/framework/UISounds.h"

#include "platform/audio/AudioService.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

void UISounds::Play(Runtime& runtime, std::string_view clip) {
  if (clip.empty()) return;
  AudioService* audio = runtime.Service<AudioService>();
  if (!audio) return;
  if (const std::optional<ClipHandle> handle = audio->FindClip(clip)) audio->PlayOneShot(*handle);
}

// A missing key reads as 1 and so as on; a stored 0 or negative number reads as off.
bool UISounds::soundEnabled(Runtime& runtime) { return runtime.store().GetInt(SOUND_KEY, 1) > 0; }

void UISounds::SetEnableSound(Runtime& runtime, bool value) {
  runtime.store().SetInt(SOUND_KEY, value ? 1 : 0);
  // The switch is stored before this, so it is kept even when there is no audio service to change.
  if (AudioService* audio = runtime.Service<AudioService>()) audio->SetMasterVolume(value ? 1.0f : 0.0f);
}

}  // namespace lf

// One-off sounds of scene objects, detached from their sources.
#include "presentation/effects/WorldSound.h"

#include <optional>

#include "platform/audio/AudioService.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

void PlayWorldSound(AudioSource* source) {
  if (!source) return;
  AudioService* audio = source->audio();
  if (!audio) return;
  std::optional<ClipHandle> clip;
  // A source that names no clip gives its current one. A named clip is asked of the sound manager,
  // or of the audio service when there is no manager; if nothing is found, nothing plays.
  if (source->clip.empty()) {
    clip = source->currentClip();
  } else if (SoundManager* manager = SoundManager::Find(source->runtime())) {
    clip = manager->Clip(source->clip);
  } else {
    clip = audio->FindClip(source->clip);
  }
  if (clip) audio->PlayOneShot(*clip, source->settings.volume, source->pitch());
}

}  // namespace lf

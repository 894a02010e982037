// A random clip at a random pitch on a local source.
#include "presentation/sound/SoundEffect.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundFields.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

// Plays one randomly chosen clip at a random pitch as a one-shot on an AudioSource. Awake finds
// the source from the configured path unless one is already assigned, and OnEnable plays at once
// when asked to. Play looks the clip up by name on each call, so a clip that cannot be found is
// silently skipped.
void SoundEffect::Awake() {
  if (audioSource) return;
  if (const Node* found = node().Find(audioSourcePath_)) audioSource = found->GetComponent<AudioSource>();
}

void SoundEffect::OnEnable() {
  if (playOnEnable) Play();
}

void SoundEffect::Play() {
  AudioSource* source = audioSource.Get();
  if (!source) {
    Log::Warning("AudioSource not assigned!");
    return;
  }
  if (audioClips.empty()) {
    Log::Warning("AudioClips not assigned!");
    return;
  }
  Random& random = runtime().random();
  // Set before PlayOneShot, because a pitch counts only for one-shots started after it.
  source->SetPitch(pitch.random(random));
  // A single clip draws no index, so the generator advances for the pitch alone; three clips draw
  // from Range(0, 3), giving 0, 1 or 2.
  const std::size_t index =
      audioClips.size() == 1 ? 0 : static_cast<std::size_t>(random.Range(0, static_cast<int>(audioClips.size())));
  // The manager loads the clips; without one only clips loaded some other way play.
  std::optional<ClipHandle> clip;
  if (SoundManager* manager = SoundManager::Find(runtime())) {
    clip = manager->Clip(audioClips[index]);
  } else if (AudioService* audio = source->audio()) {
    clip = audio->FindClip(audioClips[index]);
  }
  if (clip) source->PlayOneShot(*clip);
}

void SoundEffect::SetAudioClips(std::span<const std::string> clips) { audioClips.assign(clips.begin(), clips.end()); }

void SoundEffect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  CheckSoundFields(f, {"audioSource", "audioClips", "pitch", "playOnEnable"});
  audioSourcePath_ = f.String("audioSource", audioSourcePath_);
  if (f.Has("audioClips")) {
    audioClips.clear();
    f.Array("audioClips", [&](const JsonReader& clip, std::size_t) { audioClips.push_back(clip.AsString()); });
  }
  if (f.Has("pitch")) {
    pitch = Range::Float::Read(f.Object("pitch"));
    // For example 0.9 to 1.1 passes, while 1.2 to 1.0 or a min of 0 is reported.
    if (pitch.min > pitch.max || pitch.min <= 0.0f) f.FieldError("pitch", "expected 0 < min <= max");
  }
  playOnEnable = f.Bool("playOnEnable", playOnEnable);
}

}  // namespace lf

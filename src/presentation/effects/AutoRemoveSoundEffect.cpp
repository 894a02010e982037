// A pooled one-shot sound at a random pitch.
#include "presentation/effects/AutoRemoveSoundEffect.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

void AutoRemoveSoundEffect::Awake() {
  if (!audioSource) audioSource = node().GetComponent<AudioSource>();
}

void AutoRemoveSoundEffect::OnEnable() {
  AutoRemoveEffect::OnEnable();
  // Enabled before its own Awake when made active: the source is looked up here too.
  if (!audioSource) audioSource = node().GetComponent<AudioSource>();
  AudioSource* source = audioSource.Get();
  if (!source) return;
  source->SetPitch(pitch.random(runtime().random()));
  SoundManager::Find(runtime());  // it loads the clip the source names
  source->Play();
}

void AutoRemoveSoundEffect::Configure(const ComponentConfig& config) {
  AutoRemoveEffect::Configure(config);
  const JsonReader& f = config.fields();
  config.NodeReference("audioSource", [this, f](Node* node) {
    audioSource = node->GetComponent<AudioSource>();
    if (!audioSource) f.FieldError("audioSource", "the node \"" + node->name() + "\" has no AudioSource");
  });
  if (f.Has("pitch")) {
    pitch = Range::Float::Read(f.Object("pitch"));
    if (pitch.min > pitch.max || pitch.min <= 0.0f) f.FieldError("pitch", "expected 0 < min <= max");
  }
}

}  // namespace lf

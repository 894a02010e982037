/*
 * Switches an attack's particles and looping sound on and off together. Configure and Awake settle
 * which emitter is used, and Play drives both outputs. The audio source is created on the first
 * successful start, kept in source_ for later calls, and given back in OnDestroy.
 */
#include "creatures/view/CreatureAttackEffect.h"

#include "creatures/view/KnownFields.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

void CreatureParticleAttackEffect::Configure(const ComponentConfig& config) {
  CheckKnownFields(config.fields(), {"effectParticleSystem", "audioSource"});
  audioSource = config.fields().String("audioSource", audioSource);
  config.NodeReference("effectParticleSystem", [this](Node* node) {
    effectParticleSystem = node ? node->GetComponentInChildren<ParticleEmitter>(true) : nullptr;
  });
}

void CreatureParticleAttackEffect::Awake() {
  if (!effectParticleSystem) effectParticleSystem = node().GetComponentInChildren<ParticleEmitter>(true);
}

void CreatureParticleAttackEffect::Play(bool value) {
  playing_ = value;
  if (ParticleEmitter* particles = effectParticleSystem.Get()) {
    if (value) {
      particles->system.Play();
    } else {
      particles->system.Stop();
    }
  }
  AudioService* audio = runtime().Service<AudioService>();
  // The particles were already switched above, so an effect with no sound name or no audio service
  // still shows.
  if (!audio || audioSource.empty()) return;
  if (value) {
    std::optional<ClipHandle> clip = audio->FindClip(audioSource);
    if (!clip) return;
    // One source serves every start, so repeated Play(true) calls do not pile up sources.
    if (!source_) source_ = audio->CreateSource();
    audio->SetClip(*source_, *clip);
    audio->SetLoop(*source_, true);
    audio->Play(*source_);
  } else if (source_) {
    audio->Stop(*source_);
  }
}

void CreatureParticleAttackEffect::OnDestroy() {
  if (!source_) return;
  if (AudioService* audio = runtime().Service<AudioService>()) audio->DestroySource(*source_);
  // Clearing the handle keeps a second call from destroying the same source twice.
  source_.reset();
}

}  // namespace lf

/*
 * Builds a light from a view template and switches its lamp, sound and particles together. The
 * element owns the on/off decision and holds the view weakly; SetStageTrigger passes the value to
 * Turn, which hands it to three independent parts. Each part checks its own handle, so a torch
 * without particles or sound still works. Start applies startValue, so it replaces a value set by
 * an earlier SetStageTrigger.
 */
#include "level/elements/RoomElementLight.h"

#include "level/elements/ElementView.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/sound/AudioSource.h"
#include "presentation/sound/SoundManager.h"

namespace lf {

void LightView::Turn(bool on) {
  TurnLight(on);
  TurnAudio(on);
  TurnEffect(on);
}

void LightView::TurnAudio(bool on) {
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!on) {
    source->Stop();
  } else if (!source->isPlaying()) {
    // Turned on again while lit, the loop goes on rather than starting over. The manager loads
    // the clip the source names.
    SoundManager::Find(runtime());
    source->Play();
  }
}

void LightView::TurnLight(bool on) {
  if (LightComponent* light = lightSource.Get()) light->SetEnabled(on);
}

void LightView::TurnEffect(bool on) {
  if (ParticleEmitter* effect = effectSource.Get()) {
    if (on) {
      effect->system.Play();
    } else {
      effect->system.Stop(ParticleStop::StopEmitting);
    }
  }
}

void LightView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // A node without the expected component is reported and leaves the handle empty, so the matching
  // Turn method then does nothing.
  config.NodeReference("lightSource", [this, f](Node* node) {
    lightSource = node->GetComponent<LightComponent>();
    if (!lightSource) f.FieldError("lightSource", "the node \"" + node->name() + "\" has no Light");
  });
  config.NodeReference("effectSource", [this, f](Node* node) {
    effectSource = node->GetComponent<ParticleEmitter>();
    if (!effectSource) f.FieldError("effectSource", "the node \"" + node->name() + "\" has no ParticleEmitter");
  });
  ReadElementSound(config, audioSource);
}

void RoomElementLight::Awake() {
  if (!view_ && !prefab.empty()) view_ = CreateView<LightView>(*this, prefab);
}

void RoomElementLight::Start() {
  // When prefab was already known at creation the view exists and this call changes nothing;
  // otherwise the view must be made here, before startValue is applied to it.
  Awake();
  SetStageTrigger(startValue);
}

void RoomElementLight::SetStageTrigger(bool value) {
  if (LightView* view = view_.Get()) view->Turn(value);
}

void RoomElementLight::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  prefab = f.String("prefab", prefab);
  startValue = f.Bool("startValue", startValue);
}

}  // namespace lf

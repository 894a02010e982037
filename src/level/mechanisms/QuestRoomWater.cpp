/*
 * Drives the water's colour through a MaterialColorAnimation, either by setting one end of its
 * range directly or by playing the fade with a sound. Without an animation, the direct setting
 * does nothing, while the fade reports completion at once so that its caller can go on.
 */
#include "level/mechanisms/QuestRoomWater.h"

#include "level/elements/ElementView.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/MaterialColorAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {

void QuestRoomWater::SetStageTrigger(bool value) {
  if (MaterialColorAnimation* animation = waterAnimation.Get()) {
    animation->SetColor(value ? animation->startColor : animation->endColor);
  }
}

void QuestRoomWater::ChangeColor(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  MaterialColorAnimation* animation = waterAnimation.Get();
  if (!animation) {
    // An empty callback is allowed, and calling an empty std::function would throw, hence the test
    // here and in the completion below.
    if (callback) callback();
    return;
  }
  animation->Play([water = Weak<QuestRoomWater>(this), callback = std::move(callback)] {
    if (water.Get() && callback) callback();
  });
}

void QuestRoomWater::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("waterAnimation", [this, f](Node* node) {
    waterAnimation = node->GetComponent<MaterialColorAnimation>();
    if (!waterAnimation) f.FieldError("waterAnimation", "the node \"" + node->name() + "\" has no MaterialColorAnimation");
  });
  ReadElementSound(config, audioSource);
}

}  // namespace lf

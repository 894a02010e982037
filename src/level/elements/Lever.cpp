/*
 * Runs a lever from the pull to its callback. Interact marks the lever used and starts the view's
 * turn; when the turn ends the view is put in its off state first and the lever's callback
 * follows. A scenario stage switches the same isTriggered_ flag, so a pulled lever can be used
 * again once a stage enables it.
 */
#include "level/elements/Lever.h"

#include "level/elements/ElementView.h"
#include "level/rooms/Location.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/animations/TransformAnimation.h"

namespace lf {

void LeverView::Trigger(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  RotateAnimation* animation = rotateAnimation.Get();
  if (!animation) {
    // With no animation there is no handle to set, so TurnOff only switches the light off here.
    TurnOff();
    if (callback) callback();
    return;
  }
  // callback is held apart from the view, so it is still called if the view has gone by the end of
  // the turn.
  animation->Play([view = Weak<LeverView>(this), callback = std::move(callback)] {
    if (LeverView* self = view.Get()) self->TurnOff();
    if (callback) callback();
  });
}

void LeverView::TurnOff() {
  if (RotateAnimation* animation = rotateAnimation.Get()) {
    // An animation with no elementTransform set falls back to its own node.
    Node* handle = animation->elementTransform.Get();
    (handle ? *handle : animation->node()).SetLocalRotation(EulerRotation(animation->endRotation));
  }
  if (LightComponent* light = lightSource.Get()) light->SetEnabled(false);
}

void LeverView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("rotateAnimation", [this, f](Node* node) {
    rotateAnimation = node->GetComponent<RotateAnimation>();
    if (!rotateAnimation) f.FieldError("rotateAnimation", "the node \"" + node->name() + "\" has no RotateAnimation");
  });
  config.NodeReference("lightSource", [this, f](Node* node) {
    lightSource = node->GetComponent<LightComponent>();
    if (!lightSource) f.FieldError("lightSource", "the node \"" + node->name() + "\" has no Light");
  });
  ReadElementSound(config, audioSource);
}

void Lever::Init(Location& room, std::function<void()> callback) {
  callback_ = std::move(callback);
  if (!view_ && !prefab.empty()) view_ = CreateView<LeverView>(*this, prefab);
  room.AddElement(*this);
}

void Lever::SetStageTrigger(bool value) {
  // The flag means "cannot be used", so it is the inverse of value.
  isTriggered_ = !value;
  if (!value) {
    if (LeverView* view = view_.Get()) view->TurnOff();
  }
}

void Lever::Interact(Node& /*hero*/) {
  isTriggered_ = true;
  const auto done = [lever = Weak<Lever>(this)] {
    if (Lever* self = lever.Get(); self && self->callback_) self->callback_();
  };
  if (LeverView* view = view_.Get()) {
    view->Trigger(done);
  } else {
    done();
  }
}

void Lever::Configure(const ComponentConfig& config) { prefab = config.fields().String("prefab", prefab); }

}  // namespace lf

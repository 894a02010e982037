// Buttons.
#include "platform/ui/UiButton.h"

#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace lf {

bool UiButton::IsInteractable() const { return interactable && GroupStateOf(node()).interactable; }

UiGraphic* UiButton::targetGraphic() const {
  if (UiGraphic* graphic = target_.Get()) return graphic;
  // Components are only ever appended, so the first graphic stays first until it goes: the
  // look-up (a cast per component, every frame) is kept until then.
  if (UiGraphic* graphic = ownGraphic_.Get(); graphic && !graphic->destroying()) return graphic;
  UiGraphic* found = node().GetComponent<UiGraphic>();
  ownGraphic_ = found;
  return found;
}

void UiButton::ApplyTint() const {
  UiGraphic* graphic = targetGraphic();
  if (!graphic) return;
  graphic->tint = !IsInteractable() ? disabledTint : (pressed() ? pressedTint : normalTint);
}

void UiButton::OnPointerDown(const UiPointerEventData& event) {
  if (!IsInteractable()) return;
  ++presses_;
  ApplyTint();
  onPointerDown.Raise(*this, event);
}

void UiButton::OnPointerUp(const UiPointerEventData& event) {
  if (presses_ == 0) return;  // it went down while the button was disabled
  --presses_;
  ApplyTint();
  if (IsInteractable()) onPointerUp.Raise(*this, event);
}

void UiButton::OnPointerClick(const UiPointerEventData&) {
  if (IsInteractable()) onClick.Raise(*this);
}

void UiButton::OnDisable() {
  presses_ = 0;
  if (UiGraphic* graphic = targetGraphic()) graphic->tint = normalTint;
}

void UiButton::LateUpdate(float) {
  // The tint is only ever drawn: behind a renderer that shows nothing (the headless game) it is
  // not kept up every frame; asking the canvas groups is most of what a button costs a frame.
  if (!renderScene_) renderScene_ = runtime().Service<RenderScene>();
  if (const RenderScene* scene = renderScene_.Get(); scene && !scene->renderer().WantsDrawLists()) return;
  ApplyTint();
}

void UiButton::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  interactable = f.Bool("interactable", interactable);
  normalTint = f.Color("normalTint", normalTint);
  pressedTint = f.Color("pressedTint", pressedTint);
  disabledTint = f.Color("disabledTint", disabledTint);
  config.NodeReference("targetGraphic", [this, reader = f](Node* node) {
    UiGraphic* graphic = node->GetComponent<UiGraphic>();
    if (!graphic) reader.FieldError("targetGraphic", "the node \"" + node->name() + "\" has no image or text");
    target_ = graphic;
  });
}

}  // namespace lf

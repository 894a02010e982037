// The shared base of the special buttons.
#include "ui/framework/UICustomButton.h"

#include "platform/scene/Node.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Wraps a toolkit button and reaches it through one lookup: the button set in the configuration,
// else the one on this node. Awake subscribes to its pointer events, which go on to onButtonDown
// and onButtonUp only while it is interactable, and Press sends keyboard input down the same path.
UiButton* UICustomButton::buttonWidget() const {
  if (UiButton* set = button.Get()) return set;
  return node().GetComponent<UiButton>();
}

Event<UiButton&>& UICustomButton::onClick() {
  UiButton* widget = buttonWidget();
  return widget ? widget->onClick : fallbackClick_;
}

void UICustomButton::SetDisable(bool value) {
  if (UiButton* widget = buttonWidget()) widget->interactable = !value;
}

bool UICustomButton::disable() const {
  const UiButton* widget = buttonWidget();
  // Without a toolkit button it counts as disabled, which also keeps UIFocusNavigator from
  // focusing it.
  return widget ? !widget->interactable : true;
}

void UICustomButton::Press() {
  UiButton* widget = buttonWidget();
  if (!widget || !widget->IsInteractable()) return;
  OnPointerDown();
  OnPointerUp();
  widget->onClick.Raise(*widget);
}

void UICustomButton::SetFocused(bool value) {
  focused_ = value;
  ShowFocus();
}

void UICustomButton::ShowFocus() const {
  if (Node* mark = focusView.Get()) mark->SetActive(focused_);
}

void UICustomButton::Awake() {
  if (!focusView) focusView = node().Find("Focus");
  // Brings the mark in line with focused_, so one left active in the template starts hidden.
  ShowFocus();
  if (UiButton* widget = buttonWidget()) {
    if (!button) button = widget;
    Track(widget->onPointerDown.Subscribe([this](UiButton&, const UiPointerEventData&) { OnPointerDown(); }));
    Track(widget->onPointerUp.Subscribe([this](UiButton&, const UiPointerEventData&) { OnPointerUp(); }));
  }
}

void UICustomButton::OnDisable() {
  // A button that is switched off gives up its mark, so it does not come back still marked.
  if (focused_) SetFocused(false);
}

void UICustomButton::OnPointerDown() {
  const UiButton* widget = buttonWidget();
  if (widget && widget->IsInteractable()) onButtonDown.Raise(*this);
}

void UICustomButton::OnPointerUp() {
  const UiButton* widget = buttonWidget();
  if (widget && widget->IsInteractable()) onButtonUp.Raise(*this);
}

void UICustomButton::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "button", button, "button");
  ReadNodeReference(config, "focusView", focusView);
}

}  // namespace lf

// Base of the buttons with extra behaviour: wraps the toolkit's button, raises onButtonDown and
// onButtonUp while it is interactable, and shows a focus mark when the keyboard or the game
// controller has moved the screen's focus onto it.
#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"

namespace lf {

class Node;

class UICustomButton : public Component {
 public:
  Event<UICustomButton&> onButtonDown;
  Event<UICustomButton&> onButtonUp;

  // The toolkit button (default: the one on this node).
  Weak<UiButton> button;
  // Shown while the button has the focus (default: a child named "Focus", if any).
  Weak<Node> focusView;

  UiButton* buttonWidget() const;
  // The button's own click event (a button-less custom button has a silent one of its own).
  Event<UiButton&>& onClick();

  // The inverse of the button's interactable flag.
  virtual void SetDisable(bool value);
  virtual bool disable() const;

  // Pressed from the keyboard or the game controller: down, up, then the click, only while the
  // button is interactable (as a touch would).
  void Press();
  void SetFocused(bool value);
  bool focused() const { return focused_; }

  // "button", "focusView" (nodes).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDisable() override;

  // The toolkit's pointer notifications, in this order of slots; enter and exit do nothing.
  virtual void OnPointerDown();
  virtual void OnPointerEnter() {}
  virtual void OnPointerUp();
  virtual void OnPointerExit() {}

 private:
  void ShowFocus() const;

  Event<UiButton&> fallbackClick_;
  bool focused_ = false;
};

}  // namespace lf

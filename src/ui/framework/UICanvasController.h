// A screen drawn on its own canvas, shown and closed through its navigation controller. It routes
// the back key (Escape, the controller's B or Back) to itself while it is the top screen that
// wants it, and moves a keyboard and game-controller focus between its buttons.
#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UIController.h"
#include "ui/framework/UIFocusNavigator.h"

namespace lf {

class InputState;
class UiCanvas;
class UINavigationController;

class UICanvasController : public UIController {
 public:
  Event<UICanvasController&> onClosed;
  Event<UICanvasController&> onShowed;

  // The screen's canvas (default: the one on this node); show reads and writes whether it is enabled.
  Weak<UiCanvas> canvas;
  // Without a rootControler, take the scene's navigation controller when first needed (a screen
  // template placed in a scene next to the stack's own template).
  bool findNavigation = false;

  bool show() const override;
  void SetShow(bool value) override;

  // Pushes this screen on its navigation controller (when it has one), then raises onShowed.
  virtual void Show();
  // Pops this screen from its navigation controller (when it has one), then raises onClosed.
  virtual void Close();

  // The canvas set, else the one on this node, or nullptr.
  UiCanvas* canvasWidget() const;
  // The navigation controller this screen belongs to, or nullptr.
  UINavigationController* navigation() const;
  // The top of its navigation stack, or free-standing.
  bool OnTop() const;
  // Shown, wanting the back key, and on top: the back key is this screen's.
  bool EscapeEligible() const;

  // The focus over this screen's buttons (arrows / d-pad move it, Enter / Space / A press).
  UIFocusNavigator& focus() { return focus_; }

  // The first screen of type T in the scene (also inactive or hidden ones), or nullptr.
  template <typename T>
  static T* Find(Runtime& runtime) {
    return runtime.FindComponent<T>(true);
  }

  // "canvas" (a node with a UiCanvas; default this node's), "findNavigation", and the
  // UIController fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  // Whether the screen answers the back key now; false in the base.
  virtual bool handleEscapeButton() const { return false; }
  // The back key was pressed and released on this screen.
  virtual void OnEscapeButton() {}
  // Whether the arrows and the d-pad move a focus over its buttons while it is on top (the
  // heads-up display says no: there they move the hero).
  virtual bool handlesFocus() const { return true; }
  // The button the first arrow key or d-pad press focuses; nullptr: the screen's first button.
  virtual UICustomButton* firstFocus() const { return nullptr; }

  void Awake() override;
  void Update(float deltaTime) override;

  bool isFocused = false;

 private:
  void UpdateEscape(const InputState& input);

  UIFocusNavigator focus_;
};

}  // namespace lf

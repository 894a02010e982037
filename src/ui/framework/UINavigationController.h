// The stack of screens: pushing a screen hides the one below it, popping the top shows the one
// below again. The default screen (the heads-up display) sits at the bottom from the start.
#pragma once

#include <vector>

#include "platform/scene/Weak.h"
#include "ui/framework/UIController.h"

namespace lf {

class UINavigationController : public UIController {
 public:
  // The screen at the bottom of the stack, visible from the start; may be none.
  Weak<UIController> defaultController;

  // The top of the stack, or nullptr when it is empty.
  UIController* activeController() const;
  // The stack, bottom first (screens that died are left out).
  std::vector<UIController*> stack() const;
  bool Contains(const UIController& screen) const;

  // Hides the current top (if any), shows screen, then puts it on top. A screen already on the
  // stack is added a second time: callers show each screen once and close it once.
  void Push(UIController& screen);
  // The top: hidden, removed, and the new top shown. Not the top: only removed. Not on the stack:
  // nothing.
  void Pop(UIController& screen);

  // Show = ViewWillAppear, Appear, ViewDidAppear; Hide = ViewWillDisappear, Disappear, ViewDidDisappear.
  static void ShowScreen(UIController& screen);
  static void HideScreen(UIController& screen);

  // "defaultController" (a node), and the UIController fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  void PruneDead();

  std::vector<Weak<UIController>> stack_;
  bool defaultPlaced_ = false;
};

}  // namespace lf

// The screen stack.
#include "ui/framework/UINavigationController.h"

#include <algorithm>

#include "ui/framework/UIConfigReading.h"

namespace lf {

UIController* UINavigationController::activeController() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (UIController* screen = it->Get()) return screen;
  }
  return nullptr;
}

std::vector<UIController*> UINavigationController::stack() const {
  std::vector<UIController*> screens;
  for (const Weak<UIController>& entry : stack_) {
    if (UIController* screen = entry.Get()) screens.push_back(screen);
  }
  return screens;
}

bool UINavigationController::Contains(const UIController& screen) const {
  return std::any_of(stack_.begin(), stack_.end(), [&](const Weak<UIController>& entry) { return entry.Get() == &screen; });
}

void UINavigationController::ShowScreen(UIController& screen) {
  screen.ViewWillAppear();
  screen.Appear();
  screen.ViewDidAppear();
}

void UINavigationController::HideScreen(UIController& screen) {
  screen.ViewWillDisappear();
  screen.Disappear();
  screen.ViewDidDisappear();
}

void UINavigationController::Push(UIController& screen) {
  PruneDead();
  Weak<UIController> pushed(&screen);
  if (UIController* top = activeController()) HideScreen(*top);
  // The hide may have destroyed or replaced things; show only a screen that still lives.
  if (UIController* alive = pushed.Get()) {
    ShowScreen(*alive);
    stack_.push_back(pushed);
  }
}

void UINavigationController::Pop(UIController& screen) {
  PruneDead();
  if (stack_.empty()) return;
  if (stack_.back().Get() != &screen) {
    // Not the top: only leaves the stack (the last entry of it, when it was pushed twice).
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
      if (it->Get() == &screen) {
        stack_.erase(std::next(it).base());
        break;
      }
    }
    return;
  }
  HideScreen(screen);
  // The hide's handlers may have changed the stack: remove this screen's top entry if still there.
  PruneDead();
  if (!stack_.empty() && stack_.back().Get() == &screen) stack_.pop_back();
  if (UIController* top = activeController()) ShowScreen(*top);
}

void UINavigationController::PruneDead() {
  std::erase_if(stack_, [](const Weak<UIController>& entry) { return !entry; });
}

void UINavigationController::Configure(const ComponentConfig& config) {
  UIController::Configure(config);
  ReadComponentReference(config, "defaultController", defaultController, "screen");
}

void UINavigationController::Awake() {
  if (defaultPlaced_) return;
  defaultPlaced_ = true;
  if (UIController* bottom = defaultController.Get()) {
    stack_.push_back(bottom);
    bottom->SetShow(true);
  }
  SetShow(true);
}

}  // namespace lf

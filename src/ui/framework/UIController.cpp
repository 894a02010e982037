// Base screen behaviour: events, animations and the visible flag.
#include "ui/framework/UIController.h"

#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Turns show and hide requests into events, animations and the visible flag.
// UINavigationController calls the steps in order: the event, then Appear or Disappear, then the
// Did hook. Showing sets the flag at once, while hiding with an animation leaves it set until that
// animation completes.
void UIController::ViewWillAppear() { onAppear.Raise(*this); }

void UIController::ViewWillDisappear() { onDisappear.Raise(*this); }

void UIController::Appear() {
  if (UIAnimation* disappear = disappearAnimation.Get(); disappear && disappear->isPlaying()) disappear->Stop();
  if (UIAnimation* appear = appearAnimation.Get()) appear->Play();
  SetShow(true);
}

void UIController::Disappear() {
  if (UIAnimation* appear = appearAnimation.Get(); appear && appear->isPlaying()) appear->Stop();
  UIAnimation* disappear = disappearAnimation.Get();
  if (!disappear) {
    SetShow(false);
    return;
  }
  // The animation may outlive this screen, so its callback holds a weak reference and does nothing
  // once the screen is gone.
  Weak<UIController> self(this);
  disappear->Play([self] {
    if (UIController* screen = self.Get()) screen->SetShow(false);
  });
}

void UIController::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "rootControler", rootControler, "screen or navigation controller");
  ReadComponentReference(config, "appearAnimation", appearAnimation, "screen animation");
  ReadComponentReference(config, "disappearAnimation", disappearAnimation, "screen animation");
}

}  // namespace lf

// Base of every screen and of the navigation controller: appear and disappear events, the
// optional animations that play when the screen is shown or hidden, and the visible flag.
#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UIAnimation;

class UIController : public Component {
 public:
  // Raised when the screen is about to appear / disappear (ViewWillAppear / ViewWillDisappear).
  Event<UIController&> onAppear;
  Event<UIController&> onDisappear;

  // The navigation controller that owns this screen; none for a free-standing screen.
  Weak<UIController> rootControler;
  Weak<UIAnimation> appearAnimation;
  Weak<UIAnimation> disappearAnimation;

  // Whether the screen is visible; the base keeps a plain flag.
  virtual bool show() const { return show_; }
  virtual void SetShow(bool value) { show_ = value; }

  virtual void ViewWillAppear();
  virtual void ViewWillDisappear();
  virtual void ViewDidAppear() {}
  virtual void ViewDidDisappear() {}
  // Stops the disappear animation, starts the appear animation and is visible at once.
  virtual void Appear();
  // Stops the appear animation; hidden at once, or when the disappear animation completes.
  virtual void Disappear();
  // The language has changed: the screen sets again every text it shows from a localisation key,
  // hidden or not, so that one already open reads in the new language at once.
  virtual void OnLanguageChanged() {}

  // "rootControler", "appearAnimation", "disappearAnimation": nodes holding them.
  void Configure(const ComponentConfig& config) override;

 private:
  bool show_ = false;
};

}  // namespace lf

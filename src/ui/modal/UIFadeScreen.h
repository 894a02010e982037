// A full-screen fade to black before a scene change: the callback runs once the fade-in has
// finished.
#pragma once

#include <functional>

#include "ui/framework/UICanvasController.h"

namespace lf {

class UIFadeScreen : public UICanvasController {
 public:
  void Show(std::function<void()> callback);

 protected:
  // Stops a disappearing fade, plays the appear animation and calls back when it completes (at
  // once without one); shown at once.
  void Appear() override;

 private:
  void CallBack();

  std::function<void()> callback_;
};

}  // namespace lf

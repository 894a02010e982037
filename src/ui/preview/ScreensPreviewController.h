// The driver of the development scene "ScreensPreview": a stand-in for the game behind the
// screens, the navigation stack, and the pause and defeat screens wired as the player controller
// wires them. It opens with the pause screen shown; then P (or the controller's Start) shows the
// pause screen, K the defeat screen, L switches the language (the texts follow on the next Show).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UICanvasController;
class UIDefeatScreen;
class UINavigationController;
class UIPauseScreen;

class ScreensPreviewController : public Component {
 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void BuildStandIn();
  void Wire();

  Weak<UICanvasController> hud_;
  Weak<UINavigationController> navigation_;
  Weak<UIPauseScreen> pause_;
  Weak<UIDefeatScreen> defeat_;
};

}  // namespace lf

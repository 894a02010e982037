// The driver of the development scene "ScreensPreview": a stand-in for the game behind the
// screens, the navigation stack, and the pause and defeat screens wired as the player controller
// wires them. It opens with the pause screen shown; then P (or the controller's Start) shows the
// pause screen, K the defeat screen, L switches the language (the texts follow on the next Show).
// With "--hud" the heads-up display stands at the bottom instead, filled with sample values and
// shown alone at first; its pause button and the back key open the pause screen.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UICanvasController;
class UIDefeatScreen;
class UIHudScreen;
class UINavigationController;
class UIPauseScreen;

class ScreensPreviewController : public Component {
 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void BuildStandIn();
  // The real display over a plain floor; false when its template is missing.
  bool BuildHud();
  void FillHud(UIHudScreen& hud) const;
  void Wire();

  Weak<UICanvasController> hud_;
  Weak<UINavigationController> navigation_;
  Weak<UIPauseScreen> pause_;
  Weak<UIDefeatScreen> defeat_;
};

}  // namespace lf

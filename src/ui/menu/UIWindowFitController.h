// Lets a screen laid out for a phone fill a large window: the canvas, normally drawn at its
// physical size (a unit is 1/160 inch), is scaled up until no more than `maximumSize` units cover
// the window. A phone's or tablet's canvas is never shrunk by it, so touch targets keep their
// millimetres; on a monitor the menu's panels take a sensible share of the screen instead of a few
// centimetres in its middle.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScreen.h"

namespace lf {

class UIWindowFitController final : public Component {
 public:
  Weak<UiCanvas> canvas;                 // default: the canvas on this node
  glm::vec2 maximumSize{1280.0f, 720.0f};  // canvas units that may cover the window at most

  // Pixels per unit for that screen: the physical scale of `physical` (a ConstantPhysicalSize
  // scaling as configured), raised where the window would hold more than maximumSize units, and
  // never above what keeps the scaling's minimumSize. A scaling of another mode is left as it is.
  static float FitScale(const UiCanvasScaling& physical, const UiScreen& screen, glm::vec2 maximumSize);

  // Writes the fitted scale into the canvas (as its reference density).
  void Apply();

  // "canvas" (a node), "maximumSize" {x, y}.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  UiCanvas* target() const;

  UiCanvasScaling configured_{};  // the canvas's own scaling, read at the first Apply
  UiScreen lastScreen_{};
  bool applied_ = false;
};

}  // namespace lf

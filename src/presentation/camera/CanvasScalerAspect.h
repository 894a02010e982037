// Chooses the interface canvas's width-or-height match from the screen's physical height, so the
// controls keep a usable size from a small phone to a tablet.
#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiCanvas;

class CanvasScalerAspect : public Component {
 public:
  Weak<UiCanvas> canvasScaler;  // the canvas; the one on this node when not configured
  AnimationCurve curve;         // physical screen height in inches → width-or-height match, 0..1

  // Writes the match for the current screen; nothing without a canvas, a curve or a screen density.
  void Apply();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;

 private:
  UiCanvas* canvas() const;
};

}  // namespace lf

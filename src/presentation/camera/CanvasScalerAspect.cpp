// The interface match by physical screen height.
#include "presentation/camera/CanvasScalerAspect.h"

#include <algorithm>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScreen.h"

namespace lf {

void CanvasScalerAspect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("curve")) curve = AnimationCurve::Read(JsonReader(f.value()["curve"], f.errors(), f.ChildPath("curve")));
  config.NodeReference("canvasScaler",
                       [this](Node* node) { canvasScaler = node ? node->GetComponent<UiCanvas>() : nullptr; });
}

// Looked up on each call, so a configured canvas that is gone gives way to the one on the own
// node.
UiCanvas* CanvasScalerAspect::canvas() const {
  if (UiCanvas* configured = canvasScaler.Get()) return configured;
  return node().GetComponent<UiCanvas>();
}

void CanvasScalerAspect::Apply() {
  UiCanvas* target = canvas();
  if (!target || curve.empty()) return;
  const UiScreen& screen = target->screen();
  const float inches = screen.PhysicalHeightInches();
  // Without a usable height the canvas keeps the match it already has.
  if (inches <= 0.0f) return;
  // The curve may give values outside the range: 1.2 is stored as 1.
  target->scaling.matchWidthOrHeight = std::clamp(curve.Evaluate(inches), 0.0f, 1.0f);
}

// Runs once; no update here follows a later change of screen or curve, so Apply must then be
// called again.
void CanvasScalerAspect::Start() { Apply(); }

}  // namespace lf

// Scaling a phone-sized screen up to a large window.
#include "ui/menu/UIWindowFitController.h"

#include <algorithm>

#include "platform/json/JsonReader.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

float UIWindowFitController::FitScale(const UiCanvasScaling& physical, const UiScreen& screen, glm::vec2 maximumSize) {
  const float scale = physical.ScaleFor(screen);
  if (physical.mode != UiScaleMode::ConstantPhysicalSize) return scale;
  if (maximumSize.x <= 0.0f || maximumSize.y <= 0.0f || screen.size.x <= 0.0f || screen.size.y <= 0.0f) return scale;
  float fit = std::min(screen.size.x / maximumSize.x, screen.size.y / maximumSize.y);
  // The layout needs its minimum units whatever the window: the scale the canvas allows at most.
  if (physical.minimumSize.x > 0.0f) fit = std::min(fit, screen.size.x / physical.minimumSize.x);
  if (physical.minimumSize.y > 0.0f) fit = std::min(fit, screen.size.y / physical.minimumSize.y);
  return std::max(scale, fit);
}

UiCanvas* UIWindowFitController::target() const {
  UiCanvas* found = canvas.Get();
  return found ? found : node().GetComponent<UiCanvas>();
}

void UIWindowFitController::Apply() {
  UiCanvas* widget = target();
  if (!widget) return;
  if (!applied_) configured_ = widget->scaling;
  const UiScreen& screen = widget->screen();
  lastScreen_ = screen;
  applied_ = true;
  if (configured_.mode != UiScaleMode::ConstantPhysicalSize) return;
  const float scale = FitScale(configured_, screen, maximumSize);
  const float dpi = screen.dpi > 0.0f ? screen.dpi : UiScreen::DEFAULT_DPI;
  // The canvas keeps its mode: a reference density of dpi / scale draws `scale` pixels per unit.
  widget->scaling = configured_;
  widget->scaling.referenceDpi = dpi / scale;
}

void UIWindowFitController::Start() { Apply(); }

void UIWindowFitController::Update(float /*deltaTime*/) {
  // A desktop window is resized and moves between monitors: follow the screen when it changes.
  const UiCanvas* widget = target();
  if (!widget) return;
  const UiScreen& screen = widget->screen();
  if (!applied_ || screen.size != lastScreen_.size || screen.dpi != lastScreen_.dpi) Apply();
}

void UIWindowFitController::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "canvas", canvas, "canvas");
  if (config.fields().Has("maximumSize")) maximumSize = ReadVector2(config.fields(), "maximumSize", maximumSize);
}

}  // namespace lf

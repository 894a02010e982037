// The canvas scaler's match chosen from the screen's physical height.
#include "ui/framework/UICanvasScalerController.h"

#include <algorithm>

#include "platform/json/JsonReader.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Chooses how far a canvas scales by width or by height from the physical height of its screen.
// Read builds the curve from the config, MatchWidthOrHeight evaluates it, and Apply writes the
// result to the canvas. Start applies it once; Update applies it again when the screen's size or
// dpi differs from the copy in lastScreen_.
float UICanvasScalerConfig::MatchWidthOrHeight(const UiScreen& screen) const {
  // Without a dpi there is no physical height to look up, so width and height weigh the same.
  if (screen.dpi <= 0.0f) return 0.5f;
  return std::clamp(matchCurve.Evaluate(screen.PhysicalHeightInches(), 0.5f), 0.0f, 1.0f);
}

UICanvasScalerConfig UICanvasScalerConfig::Read(const JsonReader& reader) {
  UICanvasScalerConfig config;
  reader.Array("matchCurve", [&](const JsonReader& key, std::size_t index) {
    const float time = key.Float("time");
    // Compared with the last key kept, not the last one read: times 3, 5, 4, 6 report and drop 4,
    // then keep 6. Equal times are accepted.
    if (!config.matchCurve.keys.empty() && time < config.matchCurve.keys.back().time) {
      reader.FieldError("matchCurve[" + std::to_string(index) + "]", "keys must be in increasing order of time");
      return;
    }
    config.matchCurve.keys.push_back({time, key.Float("value")});
  });
  return config;
}

void UICanvasScalerController::Apply() {
  UiCanvas* target = canvas.Get();
  if (!target) target = node().GetComponent<UiCanvas>();
  if (!target) return;
  const UiScreen& screen = target->screen();
  target->scaling.matchWidthOrHeight = config.MatchWidthOrHeight(screen);
  lastScreen_ = screen;
  // Stays false while no canvas is found, so Update applies the match once one appears.
  applied_ = true;
}

void UICanvasScalerController::Start() { Apply(); }

void UICanvasScalerController::Update(float /*deltaTime*/) {
  // A desktop window moves between monitors and is resized: follow the screen when it changes.
  UiCanvas* target = canvas.Get();
  if (!target) target = node().GetComponent<UiCanvas>();
  if (!target) return;
  const UiScreen& screen = target->screen();
  if (!applied_ || screen.size != lastScreen_.size || screen.dpi != lastScreen_.dpi) Apply();
}

void UICanvasScalerController::Configure(const ComponentConfig& componentConfig) {
  ReadComponentReference(componentConfig, "canvas", canvas, "canvas");
  config = UICanvasScalerConfig::Read(componentConfig.fields().Object("config"));
}

}  // namespace lf

// Chooses how a canvas that scales with the screen size matches its width or height, from the
// screen's physical height: small phones match the width, tablets and monitors the height.
#pragma once

#include "platform/render/LinearCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "platform/ui/UiScreen.h"

namespace lf {

class UiCanvas;
class JsonReader;

struct UICanvasScalerConfig {
  // Physical screen height in inches -> width-or-height match 0..1.
  LinearCurve<float> matchCurve;

  // The match for that screen, clamped to 0..1 (0.5 without keys or without a density).
  float MatchWidthOrHeight(const UiScreen& screen) const;
  // {"matchCurve": [{"time": inches, "value": match}]}.
  static UICanvasScalerConfig Read(const JsonReader& reader);
};

class UICanvasScalerController final : public Component {
 public:
  Weak<UiCanvas> canvas;  // default: the canvas on this node
  UICanvasScalerConfig config;

  // Writes the match into the canvas's scaling.
  void Apply();

  // "canvas" (a node), "config" ({"matchCurve": [...]}).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  UiScreen lastScreen_{};
  bool applied_ = false;
};

}  // namespace lf

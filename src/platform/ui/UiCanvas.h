// The root of a screen: maps its subtree onto the screen with a scale factor chosen by its scale
// mode, and orders screens by sort order (higher on top). The screen's size and density come
// from the runtime's UiScreen service.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiArea.h"
#include "platform/ui/UiScreen.h"

namespace lf {

enum class UiScaleMode {
  // scaleFactor pixels per unit, whatever the screen.
  ConstantPixelSize,
  // The reference resolution stretched to the screen: the scale of its width and of its height
  // blended (in log space) by matchWidthOrHeight, 0 = width, 1 = height.
  ScaleWithScreenSize,
  // referenceDpi pixels per unit on a screen of referenceDpi, so a unit is as long on a phone
  // as on a desktop; shrunk where needed so the canvas keeps at least minimumSize units.
  ConstantPhysicalSize,
};

struct UiCanvasScaling {
  UiScaleMode mode = UiScaleMode::ConstantPhysicalSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  float referenceDpi = 160.0f;  // one unit is one "density-independent pixel" (1/160 inch)
  glm::vec2 minimumSize{640.0f, 360.0f};

  // Pixels per canvas unit on that screen; always positive.
  float ScaleFor(const UiScreen& screen) const;
};

class UiCanvas final : public Component {
 public:
  UiCanvasScaling scaling;
  int sortOrder = 0;

  // The runtime's UiScreen, or a default 1280 × 720 desktop screen when none is installed.
  const UiScreen& screen() const;
  float scaleFactor() const { return scaling.ScaleFor(screen()); }
  UiCanvasMapping mapping() const { return {scaleFactor(), screen().size}; }
  // The whole canvas in its own units.
  UiArea area() const { return {glm::vec2(0.0f), mapping().canvasSize()}; }

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

// Canvas scaling.
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiConfigReading.h"

namespace lf {
namespace {

// Works out how many pixels one canvas unit takes, from the scaling settings and the current
// screen. The screen is looked up in the runtime on each call, with a default one as fallback, so
// a changed size or density shows in the next scale asked for. Configure fills the settings that
// the scale is computed from.
constexpr float MIN_SCALE = 0.01f;

const UiScreen& DefaultScreen() {
  // Static because screen() hands out a reference, which must outlive the call.
  static const UiScreen screen{};
  return screen;
}

// A zero or negative divisor gives the neutral ratio 1 instead of a division by zero.
float Ratio(float a, float b) { return b > 0.0f ? a / b : 1.0f; }

}  // namespace

float UiCanvasScaling::ScaleFor(const UiScreen& screen) const {
  float scale = 1.0f;
  switch (mode) {
    case UiScaleMode::ConstantPixelSize:
      scale = scaleFactor;
      break;
    case UiScaleMode::ScaleWithScreenSize: {
      // The floor keeps log2 finite for a screen of zero size. In log space doubling one side and
      // halving the other cancel out at match 0.5; a 2560 × 720 screen against 1280 × 720 gives
      // logs 1 and 0, hence a scale of 2^0.5, about 1.41.
      const float byWidth = std::log2(std::max(Ratio(screen.size.x, referenceResolution.x), MIN_SCALE));
      const float byHeight = std::log2(std::max(Ratio(screen.size.y, referenceResolution.y), MIN_SCALE));
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      scale = std::exp2(byWidth + (byHeight - byWidth) * match);
      break;
    }
    case UiScaleMode::ConstantPhysicalSize: {
      scale = Ratio(screen.dpi > 0.0f ? screen.dpi : UiScreen::DEFAULT_DPI, referenceDpi);
      // A small screen of high density would otherwise leave too few units for the layout.
      if (minimumSize.x > 0.0f) scale = std::min(scale, screen.size.x / minimumSize.x);
      // With the default settings, 1920 × 1080 at 640 dpi starts at scale 4 and is cut to 3,
      // leaving 640 × 360 units. A minimum of 0 turns the limit off for that side.
      if (minimumSize.y > 0.0f) scale = std::min(scale, screen.size.y / minimumSize.y);
      break;
    }
  }
  // Stays above zero because mapping screen points to canvas units divides by it.
  return std::isfinite(scale) ? std::max(scale, MIN_SCALE) : 1.0f;
}

const UiScreen& UiCanvas::screen() const {
  const UiScreen* service = runtime().Service<UiScreen>();
  return service ? *service : DefaultScreen();
}

void UiCanvas::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  scaling.mode = ReadEnum(f, "scaleMode", scaling.mode,
                          {{"ConstantPixelSize", UiScaleMode::ConstantPixelSize},
                           {"ScaleWithScreenSize", UiScaleMode::ScaleWithScreenSize},
                           {"ConstantPhysicalSize", UiScaleMode::ConstantPhysicalSize}});
  scaling.scaleFactor = f.Float("scaleFactor", scaling.scaleFactor);
  scaling.referenceResolution = ReadVector2(f, "referenceResolution", scaling.referenceResolution);
  scaling.matchWidthOrHeight = f.Float("matchWidthOrHeight", scaling.matchWidthOrHeight);
  scaling.referenceDpi = f.Float("referenceDpi", scaling.referenceDpi);
  scaling.minimumSize = ReadVector2(f, "minimumSize", scaling.minimumSize);
  sortOrder = f.Int("sortOrder", sortOrder);
  // Checked whatever the mode, even when the chosen one doesn't use the value.
  if (scaling.scaleFactor <= 0.0f) f.FieldError("scaleFactor", "expected a number above 0");
  if (scaling.referenceDpi <= 0.0f) f.FieldError("referenceDpi", "expected a number above 0");
}

}  // namespace lf

// The safe area's fallback.
#include "platform/ui/UiScreen.h"

#include "platform/ui/UiArea.h"

namespace lf {

// Falls back to the whole screen when either side is not positive, otherwise clips to the screen.
ScreenRect UiScreen::SafeAreaOrScreen() const {
  const ScreenRect whole{0.0f, 0.0f, size.x, size.y};
  if (safeArea.width <= 0.0f || safeArea.height <= 0.0f) return whole;
  return IntersectScreenRects(safeArea, whole);
}

}  // namespace lf

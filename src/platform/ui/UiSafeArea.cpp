// Safe area fitting.
#include "platform/ui/UiSafeArea.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace lf {

// Turns the safe area into anchor fractions of the parent's rectangle, so the ordinary UiRect
// layout places the node over it. Refresh runs on enabling, and Update calls it again when the
// canvas's screen differs from the copy kept at the last successful fit. Until a first fit
// succeeds there is no copy, so Update keeps trying.
bool UiSafeArea::Refresh() {
  UiRect* rect = node().GetComponent<UiRect>();
  UiCanvas* canvas = CanvasOf(node());
  if (!rect || !canvas || !node().parent()) return false;
  const std::optional<UiArea> parent = AreaOf(*node().parent());
  if (!parent || parent->size.x <= 0.0f || parent->size.y <= 0.0f) return false;

  const UiScreen& screen = canvas->screen();
  const ScreenRect safe = screen.SafeAreaOrScreen();
  const UiCanvasMapping mapping = canvas->mapping();
  // The safe area's corners in canvas units: its bottom-left is the screen rect's (x, y + height).
  const glm::vec2 bottomLeft = mapping.ToCanvas({safe.x, safe.y + safe.height});
  const glm::vec2 topRight = mapping.ToCanvas({safe.x + safe.width, safe.y});
  // The parent's size was checked above 0, so the division is valid. A left edge at 50 in a parent
  // starting at 0 and 1000 wide gives an anchor of 0.05.
  rect->layout.anchorMin = (bottomLeft - parent->min) / parent->size;
  rect->layout.anchorMax = (topRight - parent->min) / parent->size;
  rect->layout.anchoredPosition = glm::vec2(0.0f);
  rect->layout.sizeDelta = glm::vec2(0.0f);
  applied_ = screen;
  return true;
}

void UiSafeArea::Update(float) {
  const UiCanvas* canvas = CanvasOf(node());
  if (!canvas) return;
  const UiScreen& screen = canvas->screen();
  const auto sameRect = [](const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  const bool same = applied_ && applied_->size == screen.size && applied_->dpi == screen.dpi &&
                    sameRect(applied_->safeArea, screen.safeArea);
  if (!same) Refresh();
}

}  // namespace lf

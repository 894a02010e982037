// Side panels shifted out of the notches.
#include "ui/framework/UISafeAreaController.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

namespace {

// Shifts side panels inwards by the insets of the device's safe area. Configure stores each
// element's side and path, Awake resolves the paths, and Start and Update both lead to Refresh.
// Refresh does its work only when the safe area differs from the last one seen, and leaves the
// geometry to OffsetOf.
bool SameRect(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A default screen stands in when the runtime offers none. It is static because the function
// returns a reference that must outlive the call.
const UiScreen& ScreenOf(Runtime& runtime) {
  static const UiScreen fallback;
  const UiScreen* screen = runtime.Service<UiScreen>();
  return screen ? *screen : fallback;
}

}  // namespace

std::optional<UISafeAreaController::Offset> UISafeAreaController::OffsetOf(const UiRect& view, const ScreenRect& safeArea) {
  // Screen points run y down: the lower-left corner is at the rectangle's bottom edge.
  const std::optional<glm::vec2> lowerLeft = view.ScreenPointToLocal({safeArea.x, safeArea.y + safeArea.height});
  const std::optional<glm::vec2> upperRight = view.ScreenPointToLocal({safeArea.x + safeArea.width, safeArea.y});
  if (!lowerLeft || !upperRight) return std::nullopt;
  // Local points are relative to the view's pivot; measured from its edges they do not depend on
  // where the pivot sits (for a centred pivot this is lower-left + size / 2, and so on).
  const UiArea local = view.rect();
  // Insets count inwards from each edge. In a view 1000 wide with a centred pivot, local x runs
  // from -500 to 500, so a safe area from -460 to 470 gives left 40 and right 30.
  Offset offset;
  offset.left = lowerLeft->x - local.min.x;
  offset.bottom = lowerLeft->y - local.min.y;
  offset.right = local.max().x - upperRight->x;
  offset.top = local.max().y - upperRight->y;
  return offset;
}

void UISafeAreaController::Refresh() {
  UiRect* rect = view.Get();
  if (!rect) return;
  const ScreenRect safeArea = ScreenOf(runtime()).SafeAreaOrScreen();
  // applied_ lets the first run through even if the area equals the zeroed lastSafeArea_.
  if (applied_ && SameRect(safeArea, lastSafeArea_)) return;
  if (const std::optional<Offset> offset = OffsetOf(*rect, safeArea)) {
    for (const Element& element : elements) {
      UiRect* transform = element.transform.Get();
      if (!transform) continue;
      // Inwards is towards positive x on the left and negative x on the right, so a right inset of
      // 30 gives -30. The value replaces the old x instead of adding to it, so repeated runs do
      // not pile up, and y is untouched.
      transform->layout.anchoredPosition.x = element.side == Element::Side::Left ? offset->left : -offset->right;
    }
  }
  lastSafeArea_ = safeArea;
  applied_ = true;
}

void UISafeAreaController::Start() {
  if (!view) {
    Log::Info("View not initiated!");
    SetEnabled(false);
    return;
  }
  Refresh();
}

void UISafeAreaController::Update(float /*deltaTime*/) { Refresh(); }

void UISafeAreaController::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "view", view, "layout rectangle");
  std::size_t count = 0;
  config.fields().Array("elements", [&](const JsonReader&, std::size_t) { ++count; });
  // Both lists get the same length, so Awake can pair each element with its path by index.
  elements.resize(count);
  elementPaths_.assign(count, std::string());
  config.fields().Array("elements", [&](const JsonReader& item, std::size_t index) {
    elements[index].side = ReadEnum(item, "side", Element::Side::Left,
                                    {{"Left", Element::Side::Left}, {"Right", Element::Side::Right}});
    elementPaths_[index] = item.String("transform");
  });
}

void UISafeAreaController::Awake() {
  for (std::size_t i = 0; i < elements.size() && i < elementPaths_.size(); ++i) {
    if (elementPaths_[i].empty()) continue;
    Node* target = node().Find(elementPaths_[i]);
    UiRect* rect = target ? target->GetComponent<UiRect>() : nullptr;
    if (!rect) Log::Warning("UISafeAreaController on \"" + node().name() + "\": no layout rectangle at \"" + elementPaths_[i] + "\"");
    // An element whose path leads to no rectangle ends up without a transform, and Refresh skips
    // it while the others still move.
    elements[i].transform = rect;
  }
}

}  // namespace lf

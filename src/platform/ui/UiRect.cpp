// Rectangle layout and the conversions between screen points and rectangles.
#include "platform/ui/UiRect.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiTree.h"

namespace lf {
namespace {

using detail::ExactComponent;

}  // namespace

// Works per axis in the parent's units. With parent min (0, 0) and size (200, 100), both anchors
// and the pivot at 0.5, anchoredPosition (10, 0) and sizeDelta (50, 20), both corners are (100,
// 50), the pivot point is (110, 50) and the result's min is (85, 40).
UiArea UiRectLayout::Place(const UiArea& parent) const {
  const glm::vec2 cornerMin = parent.min + anchorMin * parent.size;
  const glm::vec2 cornerMax = parent.min + anchorMax * parent.size;
  const glm::vec2 size = cornerMax - cornerMin + sizeDelta;
  const glm::vec2 pivotPoint = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition;
  return {pivotPoint - size * pivot, size};
}

// The walk starts at the node itself, so a canvas's own node yields that canvas, and of nested
// canvases the nearest wins.
UiCanvas* CanvasOf(const Node& node) {
  for (const Node* at = &node; at; at = at->parent()) {
    if (UiCanvas* canvas = ExactComponent<UiCanvas>(*at)) return canvas;
  }
  return nullptr;
}

std::optional<UiArea> AreaOf(const Node& node) {
  // The canvas is tested before any UiRect, so a UiRect on the canvas's own node has no effect on
  // the area. This also ends the recursion; reaching a root without a canvas returns nothing,
  // which passes down through every level.
  if (const UiCanvas* canvas = ExactComponent<UiCanvas>(node)) return canvas->area();
  if (!node.parent()) return std::nullopt;
  std::optional<UiArea> parent = AreaOf(*node.parent());
  if (!parent) return std::nullopt;
  const UiRect* rect = ExactComponent<UiRect>(node);
  return rect ? rect->layout.Place(*parent) : *parent;
}

std::optional<ScreenRect> ScreenRectOf(const Node& node) {
  const std::optional<UiArea> area = AreaOf(node);
  if (!area) return std::nullopt;
  // CanvasOf can't be null here: AreaOf gives a value only after meeting a canvas on the same walk
  // up the parents.
  return CanvasOf(node)->mapping().ToScreen(*area);
}

UiArea UiRect::rect() const {
  const std::optional<UiArea> area = canvasArea();
  if (!area) return {};
  // Puts the pivot at the origin: size (200, 100) with pivot (0.5, 0) gives min (-100, 0).
  return {-layout.pivot * area->size, area->size};
}

// Size is the anchor span plus sizeDelta, so adding the missing difference is enough. With a span
// of 300 and sizeDelta -20 the size is 280; asking for 200 adds -80, and sizeDelta becomes -100.
void UiRect::SetSize(glm::vec2 size) { layout.sizeDelta += size - rect().size; }

std::optional<UiArea> UiRect::canvasArea() const { return AreaOf(node()); }

std::optional<ScreenRect> UiRect::screenRect() const { return ScreenRectOf(node()); }

std::optional<glm::vec2> UiRect::ScreenPointToLocal(glm::vec2 screenPoint) const {
  UiCanvas* canvas = CanvasOf(node());
  const std::optional<UiArea> area = canvasArea();
  if (!canvas || !area) return std::nullopt;
  const glm::vec2 pivotPoint = area->min + layout.pivot * area->size;
  return canvas->mapping().ToCanvas(screenPoint) - pivotPoint;
}

bool UiRect::ContainsScreenPoint(glm::vec2 screenPoint) const {
  const std::optional<ScreenRect> screen = screenRect();
  return screen && ScreenRectContains(*screen, screenPoint);
}

void UiRect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  layout.anchorMin = ReadVector2(f, "anchorMin", layout.anchorMin);
  layout.anchorMax = ReadVector2(f, "anchorMax", layout.anchorMax);
  layout.pivot = ReadVector2(f, "pivot", layout.pivot);
  layout.anchoredPosition = ReadVector2(f, "anchoredPosition", layout.anchoredPosition);
  layout.sizeDelta = ReadVector2(f, "sizeDelta", layout.sizeDelta);
}

}  // namespace lf

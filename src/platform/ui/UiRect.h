// The layout rectangle of a widget: anchors in its parent's rectangle, a pivot, an anchored
// position and a size delta, with the usual semantics (y up, (0, 0) the parent's bottom-left):
//   anchor corners = parent.min + anchorMin/anchorMax × parent.size
//   size           = (anchor corners apart) + sizeDelta
//   pivot point    = anchor corners interpolated by pivot + anchoredPosition
// So equal anchors give a fixed-size rectangle placed relative to that point of the parent, and
// anchors (0, 0)–(1, 1) with sizeDelta 0 stretch it over the whole parent.
//
// A node without a UiRect has the rectangle of its parent; a canvas's node has the whole canvas.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiArea.h"

namespace lf {

class Node;
class UiCanvas;

struct UiRectLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The rectangle inside a parent rectangle (both in the same units).
  UiArea Place(const UiArea& parent) const;
};

class UiRect final : public Component {
 public:
  UiRectLayout layout;

  // The rectangle relative to its own pivot, in canvas units (what local points are measured from).
  // Of zero size when the node is not under a canvas.
  UiArea rect() const;
  glm::vec2 size() const { return rect().size; }
  // Keeps the anchors and the pivot point and changes sizeDelta so the size becomes size.
  void SetSize(glm::vec2 size);

  // The rectangle in its canvas's units, from the canvas's bottom-left; nothing off a canvas.
  std::optional<UiArea> canvasArea() const;
  std::optional<ScreenRect> screenRect() const;
  // The screen point (pixels from the top-left) relative to the pivot, in canvas units with y
  // up, as widgets measure touches; nothing when the node is not under a canvas. The point need
  // not be inside the rectangle.
  std::optional<glm::vec2> ScreenPointToLocal(glm::vec2 screenPoint) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  void Configure(const ComponentConfig& config) override;
};

// The nearest canvas at or above the node (a disabled one too: it hides its screen, but the
// layout stays measurable), or nullptr.
UiCanvas* CanvasOf(const Node& node);
// The node's rectangle in its canvas's units (see UiRect), or nothing off a canvas.
std::optional<UiArea> AreaOf(const Node& node);
// The node's rectangle in screen pixels, or nothing off a canvas.
std::optional<ScreenRect> ScreenRectOf(const Node& node);

}  // namespace lf

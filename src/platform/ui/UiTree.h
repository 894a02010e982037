// Walking the interface as the renderer draws it and the event system hits it: canvases bottom
// first (sort order, then scene order: the active scene, then the persistent one), and inside a
// canvas its nodes depth first with later siblings on top, each with its rectangle, the state of
// its canvas groups and the clip of its masks. A canvas inside another canvas is a canvas of its
// own (the whole screen, its own sort order) and is not walked as part of the outer one; a
// disabled canvas is not drawn and takes no touches (that is how a screen is hidden).
#pragma once

#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiArea.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRectMask.h"

namespace lf {

class Runtime;

struct UiVisit {
  Node* node = nullptr;
  UiArea area;                     // canvas units
  ScreenRect screenRect;           // pixels
  UiGroupState group;              // the canvas groups at and above the node
  std::optional<ScreenRect> clip;  // the masks above the node (and its own)
};

// The enabled canvases on active nodes, bottom first. out is cleared first.
void CollectCanvases(const Runtime& runtime, std::vector<UiCanvas*>& out);

namespace detail {

// The component of exactly type T on the node (the layout types are final, so comparing types
// is enough and much cheaper than a dynamic_cast per component), or nullptr.
template <typename T>
T* ExactComponent(const Node& node) {
  static_assert(std::is_final_v<T>);
  for (const auto& component : node.components()) {
    if (typeid(*component) == typeid(T) && !component->destroying()) return static_cast<T*>(component.get());
  }
  return nullptr;
}

inline bool IsNestedCanvas(const Node& node) { return ExactComponent<UiCanvas>(node) != nullptr; }

// The node's visit inside its parent's (the canvas's own node: root true, the whole canvas).
inline UiVisit VisitOf(Node& node, const UiCanvasMapping& mapping, const UiVisit& parent, bool root) {
  UiVisit here = parent;
  here.node = &node;
  bool masked = false;
  for (const auto& component : node.components()) {
    if (component->destroying()) continue;
    const std::type_info& type = typeid(*component);
    if (type == typeid(UiRect)) {
      if (!root) here.area = static_cast<const UiRect&>(*component).layout.Place(parent.area);
    } else if (type == typeid(UiCanvasGroup)) {
      if (component->enabled()) here.group = Combine(here.group, static_cast<const UiCanvasGroup&>(*component));
    } else if (type == typeid(UiRectMask)) {
      masked = masked || component->enabled();
    }
  }
  here.screenRect = mapping.ToScreen(here.area);
  if (masked) here.clip = IntersectClips(here.clip, here.screenRect);
  return here;
}

template <typename Visit>
void WalkNode(Node& node, const UiCanvasMapping& mapping, const UiVisit& parent, bool root, Visit& visit) {
  const UiVisit here = VisitOf(node, mapping, parent, root);
  visit(here);
  for (Node* child : node.children()) {
    if (!child->activeSelf() || child->destroying()) continue;
    if (IsNestedCanvas(*child)) continue;
    WalkNode(*child, mapping, here, false, visit);
  }
}

}  // namespace detail

// Calls visit(const UiVisit&) for the canvas's node and its active descendants in drawing order.
template <typename Visit>
void WalkCanvas(UiCanvas& canvas, Visit&& visit) {
  UiVisit outside;
  outside.area = canvas.area();
  detail::WalkNode(canvas.node(), canvas.mapping(), outside, true, visit);
}

}  // namespace lf

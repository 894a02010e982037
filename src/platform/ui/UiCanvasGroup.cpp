// Canvas groups and their combined state.
#include "platform/ui/UiCanvasGroup.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiCanvas.h"

namespace lf {

void UiCanvasGroup::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  alpha = std::clamp(f.Float("alpha", alpha), 0.0f, 1.0f);
  interactable = f.Bool("interactable", interactable);
  blocksRaycasts = f.Bool("blocksRaycasts", blocksRaycasts);
}

UiGroupState Combine(const UiGroupState& outside, const UiCanvasGroup& group) {
  return {outside.alpha * std::clamp(group.alpha, 0.0f, 1.0f), outside.interactable && group.interactable,
          outside.blocksRaycasts && group.blocksRaycasts};
}

// Asked by every button every frame: one pass over each node's components, comparing exact
// types (both are final) instead of two casts per component.
UiGroupState GroupStateOf(const Node& node) {
  static_assert(std::is_final_v<UiCanvasGroup> && std::is_final_v<UiCanvas>);
  UiGroupState state;
  for (const Node* at = &node; at; at = at->parent()) {
    bool canvas = false, groupSeen = false;  // only the node's first group counts, as before
    for (const auto& component : at->components()) {
      if (component->destroying()) continue;
      const std::type_info& type = typeid(*component);
      if (type == typeid(UiCanvasGroup)) {
        if (!groupSeen && component->enabled()) state = Combine(state, static_cast<const UiCanvasGroup&>(*component));
        groupSeen = true;
      } else if (type == typeid(UiCanvas)) {
        canvas = true;
      }
    }
    if (canvas) break;
  }
  return state;
}

}  // namespace lf

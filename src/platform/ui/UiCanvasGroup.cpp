// Canvas groups and their combined state.
#include "platform/ui/UiCanvasGroup.h"

#include <algorithm>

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

UiGroupState GroupStateOf(const Node& node) {
  UiGroupState state;
  for (const Node* at = &node; at; at = at->parent()) {
    if (const UiCanvasGroup* group = at->GetComponent<UiCanvasGroup>(); group && group->enabled()) {
      state = Combine(state, *group);
    }
    if (at->GetComponent<UiCanvas>()) break;
  }
  return state;
}

}  // namespace lf

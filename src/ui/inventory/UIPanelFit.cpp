// Fitting a screen's panel.
#include "ui/inventory/UIPanelFit.h"

#include <glm/common.hpp>

#include "platform/scene/Node.h"
#include "platform/ui/UiRect.h"

namespace lf {

void FitPanel(Node& panel, glm::vec2 maxSize, float margin) {
  UiRect* rect = panel.GetComponent<UiRect>();
  const Node* parent = panel.parent();
  const UiRect* outer = parent ? parent->GetComponent<UiRect>() : nullptr;
  if (!rect || !outer) return;
  // The margin is taken from both sides: a 1000 × 400 parent with a margin of 12 leaves 976 × 376.
  // The floor of zero keeps a parent smaller than its margins from giving a negative size.
  const glm::vec2 room = glm::max(outer->size() - glm::vec2(2.0f * margin), glm::vec2(0.0f));
  rect->layout.anchorMin = rect->layout.anchorMax = rect->layout.pivot = glm::vec2(0.5f);
  rect->layout.anchoredPosition = glm::vec2(0.0f);
  rect->layout.sizeDelta = glm::min(room, maxSize);
}

}  // namespace lf

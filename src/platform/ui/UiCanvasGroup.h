// A panel's shared state: alpha multiplying everything drawn in its subtree, whether its widgets
// react (interactable) and whether it takes pointer input at all (blocksRaycasts: false lets
// touches fall through to what is below). Nested groups multiply and combine.
#pragma once

#include "platform/scene/Component.h"

namespace lf {

class Node;

class UiCanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Configure(const ComponentConfig& config) override;
};

// What the enabled groups at and above a node (up to its canvas) add up to.
struct UiGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
UiGroupState GroupStateOf(const Node& node);
// The state inside a group, given the state outside it.
UiGroupState Combine(const UiGroupState& outside, const UiCanvasGroup& group);

}  // namespace lf

// A trigger the hero uses like any other interactable element (the use button): it fires once.
#pragma once

#include "level/elements/InteractableElement.h"
#include "scenarios/triggers/ScenarioTrigger.h"

namespace lf {

class InteractionScenarioTrigger : public ScenarioTrigger, public InteractableElement {
 public:
  // Also joins the room's interactable elements.
  void Init(Room& room, Callback callback) override;

  InteractionType interactionType() const override { return InteractionType::Use; }
  bool interactable() const override { return isInitiated() && !isTriggered_; }
  float range() const override { return 0.0f; }
  void Interact(Node& hero) override;
};

}  // namespace lf

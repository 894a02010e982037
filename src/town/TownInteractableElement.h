// A fixed thing of a town area the hero can walk up to (base of resting spots and signposts): in
// reach within `radius` beyond the hero's own reach, off while `disable` is set.
#pragma once

#include "core/object/AObject.h"
#include "level/elements/InteractableElement.h"

namespace lf {

class TownInteractableElement : public AObject, public InteractableElement {
 public:
  bool disable = false;
  float radius = 0.8f;

  InteractionType interactionType() const override { return InteractionType::PickUp; }
  bool interactable() const override { return !disable; }
  float range() const override { return radius; }
  void Interact(Node& /*hero*/) override {}

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

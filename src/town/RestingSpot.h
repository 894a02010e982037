// A bench or bed where the hero rests (the rest screen fills health and energy); a hero who is whole
// and fresh only says a phrase.
#pragma once

#include <string>
#include <vector>

#include "town/TownInteractableElement.h"

namespace lf {

class RestingSpot : public TownInteractableElement {
 public:
  std::vector<std::string> phrases;  // keys of what a rested hero says

  InteractionType interactionType() const override { return InteractionType::Rest; }
  void Interact(Node& hero) override;

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

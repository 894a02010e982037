// Resting.
#include "town/RestingSpot.h"

#include "hero/controller/HeroController.h"
#include "platform/scene/ComponentConfig.h"
#include "town/TownElements.h"

namespace lf {

// Sends a hero short of health or energy to rest, and has one with both full say a configured
// phrase instead.
void RestingSpot::Interact(Node& hero) {
  HeroController* controller = HeroOf(hero);
  if (!controller) return;
  if (controller->healthRate() < 1.0f || controller->energyRate() < 1.0f) {
    controller->Rest();
    return;
  }
  HeroSay(hero, DrawPhrase(runtime(), phrases));
}

void RestingSpot::Configure(const ComponentConfig& config) {
  TownInteractableElement::Configure(config);
  // Appends to the list, so configuring the same spot twice would keep both sets.
  config.fields().Array("phrases", [&](const JsonReader& phrase, std::size_t) { phrases.push_back(phrase.AsString()); });
}

}  // namespace lf

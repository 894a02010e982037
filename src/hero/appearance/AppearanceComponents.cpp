/*
 * Ties the name of each appearance component to its class in the registry; the hero view slots
 * register their three names themselves, so this one call covers the whole set.
 */
#include "hero/appearance/AppearanceComponents.h"

#include "hero/appearance/HeroPreviewController.h"
#include "hero/appearance/HeroPreviewView.h"
#include "hero/appearance/HeroSkinController.h"
#include "hero/appearance/HeroViewSlot.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterAppearanceComponents(ComponentRegistry& registry) {
  registry.Register<HeroSkinController>("HeroSkinController");
  RegisterHeroViewSlots(registry);
  registry.Register<HeroPreviewView>("HeroPreviewView");
  registry.Register<HeroPreviewController>("HeroPreviewController");
}

}  // namespace lf

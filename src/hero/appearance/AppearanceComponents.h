// The appearance's component names, as templates and scenes write them.
#pragma once

namespace lf {

class ComponentRegistry;

// "HeroSkinController", "HeroViewSlot", "HeadHeroViewSlot", "BodyHeroViewSlot", "HeroPreviewView",
// "HeroPreviewController".
void RegisterAppearanceComponents(ComponentRegistry& registry);

}  // namespace lf

// The preview pictures' component names, as templates write them.
#pragma once

namespace lf {

class ComponentRegistry;

// "ItemRenderer", "HeroRenderer".
void RegisterPreviewComponents(ComponentRegistry& registry);

}  // namespace lf

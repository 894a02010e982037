// Registration of everything the town brings: its own components, the townsfolk and animals, the
// conversation controllers and the dialog screen.
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterTownAndNpcComponents(ComponentRegistry& registry);

}  // namespace lf

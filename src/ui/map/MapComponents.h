// Registers the floor map's component types: "MiniMapController", "UIMapView", "UIMiniMap",
// "UIMapScreen".
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterMapComponents(ComponentRegistry& registry);

}  // namespace lf

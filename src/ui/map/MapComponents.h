// Registers the map component types: "MiniMapController", "UIMapView", "UIMiniMap",
// "UIMapScreen", "UITownMapView".
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterMapComponents(ComponentRegistry& registry);

}  // namespace lf

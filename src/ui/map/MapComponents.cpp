// The floor map's component names, as templates write them.
#include "ui/map/MapComponents.h"

#include "level/minimap/MiniMapController.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/map/UIMapScreen.h"
#include "ui/map/UIMapView.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UITownMapView.h"

namespace lf {

// Ties the names written in templates to the map's component classes, leaving the minimap's own to
// RegisterMiniMapComponents; changing a string here means changing the templates that use it.
void RegisterMapComponents(ComponentRegistry& registry) {
  RegisterMiniMapComponents(registry);
  registry.Register<UIMapView>("UIMapView");
  registry.Register<UIMiniMap>("UIMiniMap");
  registry.Register<UIMapScreen>("UIMapScreen");
  registry.Register<UITownMapView>("UITownMapView");
}

}  // namespace lf

// The town's map: a plan of the town seen from above (the areas' ground, the buildings, doors,
// dungeon entrances and the armed return portal), built from the scene when the town gives it the
// hero, with the hero's marker and the shown quest markers kept up to date every frame. The map
// widgets of the display and of the map screen draw its plan (the runtime's TownMap service while
// it is awake).
//
// A building is a direct child of an area whose solid parts (obstacle boxes) spread over a
// rectangle of at least buildingMinArea square metres and reach buildingMinHeight: houses and an
// open forge on its posts, not wells, carts, stalls or gates.
#pragma once

#include <string>
#include <vector>

#include "level/minimap/TownMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class QuestMarker;
class Town;

class TownMiniMapController : public Component {
 public:
  // Node name of the hero's marker in the world (its position becomes the hero's with y 0 every
  // frame); "" for none. The plan's own hero marker moves either way.
  std::string heroMarket;
  float buildingMinArea = 12.0f;
  float buildingMinHeight = 2.5f;
  // Half the side of the square drawn for a door, an entrance or the portal.
  float pointSize = 0.9f;

  // Remembers the hero and builds the plan of the scene's town (and its quest markers).
  void Init(Node& hero);
  const TownMap& map() const { return map_; }
  bool initialized() const { return hero_.Get() != nullptr; }

  // The scene's TownMiniMapController, or nullptr.
  static TownMiniMapController* Find(Runtime& runtime);

  // "heroMarket", "buildingMinArea", "buildingMinHeight", "pointSize".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void LateUpdate(float deltaTime) override;
  void OnDestroy() override;

 private:
  void Build(Town& town);
  void AddBuildings(Node& area);
  void AddPoint(TownMap::Kind kind, const glm::vec3& world);
  void Track();

  TownMap map_;
  Weak<Node> hero_;
  Weak<Node> heroMarker_;
  std::vector<Weak<QuestMarker>> markers_;
};

}  // namespace lf

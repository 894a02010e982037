// The floor scene's map: the floor driver's LevelMiniMap. It keeps the MiniMap of the floor and a
// map camera (a position above the tiles and an orthographic size) that re-centres and zooms to fit
// the visited rooms on every room change; the map widgets draw from it and redraw on onMapUpdated.
//
// Installed as the runtime's LevelMiniMap service while it is awake, so the floor driver finds it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/math/Range.h"
#include "level/controller/LevelMiniMap.h"
#include "level/minimap/MiniMap.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;

class MiniMapController : public Component, public LevelMiniMap {
 public:
  // The map camera: where it stands (x and z follow the visited rooms' centre, y its height) and
  // half its visible height in tiles.
  struct Camera {
    glm::vec3 position{0.0f, 10.0f, 0.0f};
    float orthographicSize = 0.5f;
  };

  Range::Float zoom{0.5f, 4.0f};       // bounds of the camera's orthographic size
  std::vector<MiniMap::Icon> icons;    // icon per room type

  Event<MiniMapController&> onMapUpdated;

  // LevelMiniMap. Init makes one tile per room; UpdateMap shows the visited rooms, marks the one at
  // cell and moves the camera over them.
  void Init(const Data::Level& level) override;
  void UpdateMap(const glm::vec3& cell) override;

  const MiniMap& map() const { return map_; }
  const Camera& camera() const { return camera_; }
  // The hero's room as last given to UpdateMap.
  const glm::vec3& location() const { return location_; }
  // False until Init.
  bool initialized() const { return level_ != nullptr; }

  // The first MiniMapController of the scene, or nullptr.
  static MiniMapController* Find(Runtime& runtime);

  // "zoom" {min, max} (0 < min <= max), "icons" [{"type": 0..5, "texture": sprite name}],
  // "cameraHeight".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const Data::Level* level_ = nullptr;  // the floor in the save tree; it outlives the scene
  MiniMap map_;
  Camera camera_;
  glm::vec3 location_{0.0f};
};

// "MiniMapController".
void RegisterMiniMapComponents(ComponentRegistry& registry);

}  // namespace lf

// The town's plan drawn as interface images inside this node's rectangle: the ground of the place
// the hero is in (the square with its streets, or the inside of a house), its buildings, the doors,
// dungeon entrances and the armed return portal as small signs, the quest markers that are shown,
// and the hero's marker on top. The place is fitted into the rectangle with its aspect kept, seen
// from above with north (+z) up. Laid out again every frame, so the hero's marker moves with the
// hero. Reads the runtime's TownMap (the town's TownMiniMapController).
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "level/minimap/TownMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class UiImage;

class UITownMapView : public Component {
 public:
  glm::vec4 groundColor{0.55f, 0.47f, 0.36f, 1.0f};
  glm::vec4 buildingColor{0.71f, 0.38f, 0.24f, 1.0f};
  glm::vec4 wayColor{0.93f, 0.88f, 0.76f, 1.0f};     // doors, entrances, the portal
  glm::vec4 markerColor{1.0f, 0.76f, 0.16f, 1.0f};   // quest markers: warm gold
  glm::vec4 markerBackColor{0.1f, 0.08f, 0.05f, 0.9f};
  glm::vec4 heroColor{0.45f, 0.9f, 1.0f, 1.0f};      // cool, so it never reads as a marker
  float signSize = 14.0f;    // canvas units of a door's, an entrance's or the portal's sign
  float markerSize = 18.0f;
  float heroSize = 16.0f;

  // The map drawn; none before the town has given its map the hero.
  const TownMap* map() const;
  // The frame and scale of the last layout.
  const TownMap::Rect& frame() const { return frame_; }
  const TownMap::Fit& fit() const { return fit_; }

  // The images made so far (tests and tools read them): one per shape, one per quest marker (each
  // with its dark backing), the hero's.
  const std::vector<Weak<UiImage>>& shapeImages() const { return shapes_; }
  const std::vector<Weak<UiImage>>& markerImages() const { return markers_; }
  UiImage* heroImage() const { return hero_.Get(); }

  // Lays the plan out now (it also happens every frame).
  void Layout();

  // "groundColor", "buildingColor", "wayColor", "markerColor", "markerBackColor", "heroColor",
  // "signSize", "markerSize", "heroSize".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void LateUpdate(float deltaTime) override;

 private:
  UiImage* MakeImage(const char* name, Node& parent);
  void Place(UiImage& image, const glm::vec2& at, const glm::vec2& size) const;
  void Hide();

  std::vector<Weak<UiImage>> shapes_;
  std::vector<Weak<UiImage>> markerBacks_;
  std::vector<Weak<UiImage>> markers_;
  Weak<UiImage> hero_;
  TownMap::Rect frame_;
  TownMap::Fit fit_;
};

}  // namespace lf

// The tiles of the floor map drawn as interface images inside this node's rectangle: for each
// visited room a background (highlighted for the hero's room), its door pattern and its icon,
// placed as the map camera sees them: centred on the camera, one tile = the rectangle's height ÷
// (2 × the camera's orthographic size). The node should carry a UiRectMask so that rooms beyond
// the frame are cut at its edge. Tiles are laid out again every frame, so a resize or a map update
// shows at once.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "core/math/Range.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class MiniMapController;
class Node;
class UiImage;
class UiRect;

class UIMapView : public Component {
 public:
  // The floor map; default the scene's first MiniMapController.
  Weak<MiniMapController> map;
  // Bounds of this view's own zoom (the enlarged map frames the rooms with its own bounds); without
  // them the view shows the map camera's size.
  std::optional<Range::Float> zoom;
  glm::vec4 backColor{0.11f, 0.13f, 0.19f, 0.85f};
  glm::vec4 highlightColor{0.85f, 0.6f, 0.2f, 1.0f};
  glm::vec4 patternColor{0.9f, 0.86f, 0.76f, 1.0f};
  glm::vec4 iconColor{1.0f};
  float iconScale = 0.46f;  // icon edge as a part of the tile

  // Canvas units per tile at the current zoom; 0 before the map has a floor.
  float tileSize() const { return tileSize_; }
  // The tile nodes made so far, in the floor's room order (tests and tools read them).
  struct TileNodes {
    Weak<Node> node;
    Weak<UiImage> back;
    Weak<UiImage> pattern;
    Weak<UiImage> icon;
  };
  const std::vector<TileNodes>& tileNodes() const { return tiles_; }

  // Lays the tiles out now (it also happens every frame).
  void Layout();

  // "map" (a node with a MiniMapController), "zoom" {min, max}, "backColor", "highlightColor",
  // "patternColor", "iconColor", "iconScale".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
  void LateUpdate(float deltaTime) override;

 private:
  MiniMapController* FindMap();
  TileNodes MakeTile(int roomId);

  static constexpr int SEARCH_INTERVAL = 30;  // frames between looks for the scene's map

  std::vector<TileNodes> tiles_;
  float tileSize_ = 0.0f;
  int searchWait_ = 0;
};

}  // namespace lf

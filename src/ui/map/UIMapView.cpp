// Laying the floor map's tiles out as interface images.
#include "ui/map/UIMapView.h"

#include <algorithm>
#include <string>

#include "level/minimap/MiniMapController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/map/MapTiles.h"

namespace lf {

namespace {

// Keeps a pool of tile nodes, one per room of the floor map, and moves, recolours and resizes them
// to match the map. Layout does the work: it gets the map through FindMap, derives the tile size
// and the centre from the view's own zoom or from the map's camera, makes missing nodes with
// MakeTile and then writes each tile's state into its node. Nodes are hidden rather than
// destroyed, so a later layout can use them again.
UiRect* Stretched(Node& node) {
  auto* rect = node.AddComponent<UiRect>();
  rect->layout.anchorMin = glm::vec2(0.0f);
  rect->layout.anchorMax = glm::vec2(1.0f);
  // With the anchors on the parent's corners and no extra size the child fills its tile, so Layout
  // has to resize only the tile node and the icon.
  rect->layout.sizeDelta = glm::vec2(0.0f);
  return rect;
}

UiImage* Picture(Node& node, const std::string& sprite) {
  auto* image = node.AddComponent<UiImage>();
  image->spriteName = sprite;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void UIMapView::Start() { EnsureMapTiles(runtime()); }

MiniMapController* UIMapView::FindMap() {
  // The countdown runs only while there is no map. The first call searches at once; a search sets
  // the counter to 30, so 30 calls pass without one and the next searches again.
  if (!map.Get() && searchWait_-- <= 0) {
    map = MiniMapController::Find(runtime());
    searchWait_ = SEARCH_INTERVAL;  // a scene without a map (the town) is not walked every frame
  }
  return map.Get();
}

UIMapView::TileNodes UIMapView::MakeTile(int roomId) {
  Scene& scene = runtime().scene();
  Node* tile = scene.CreateNode("Tile" + std::to_string(roomId), &node());
  tile->AddComponent<UiRect>();
  // Back, pattern and icon are made in the order they draw in, so the icon ends up on top.
  Node* back = scene.CreateNode("Back", tile);
  Stretched(*back);
  Node* pattern = scene.CreateNode("Pattern", tile);
  Stretched(*pattern);
  Node* icon = scene.CreateNode("Icon", tile);
  icon->AddComponent<UiRect>();
  TileNodes made;
  made.node = tile;
  made.back = Picture(*back, "map/back");
  made.pattern = Picture(*pattern, MiniMapTile::PatternSprite(0));
  made.icon = Picture(*icon, "");
  return made;
}

void UIMapView::LateUpdate(float /*deltaTime*/) {
  // A hidden screen is not drawn: its tiles wait until it is shown again.
  if (const UiCanvas* canvas = CanvasOf(node()); canvas && !canvas->enabled()) return;
  Layout();
}

void UIMapView::Layout() {
  MiniMapController* controller = FindMap();
  const UiRect* frame = node().GetComponent<UiRect>();
  if (!controller || !controller->initialized() || !frame) {
    for (TileNodes& tile : tiles_) {
      if (Node* n = tile.node.Get()) n->SetActive(false);
    }
    tileSize_ = 0.0f;
    return;
  }
  const MiniMap& floor = controller->map();
  const float size = zoom ? floor.OrthographicSize(*zoom) : controller->camera().orthographicSize;
  // The frame's height spans twice the orthographic size: 200 units at size 2.5 give 200 / 5 = 40
  // units per tile, and a tile 3 to the right of the centre lands 120 units right. The lower bound
  // of 0.001 prevents a division by zero.
  tileSize_ = frame->size().y / (2.0f * std::max(size, 1e-3f));
  const glm::vec3 centre = zoom ? floor.CameraCentre(size) : controller->camera().position;
  const std::vector<MiniMapTile>& tiles = floor.tiles();
  while (tiles_.size() < tiles.size()) tiles_.push_back(MakeTile(tiles[tiles_.size()].roomId));
  // The pool never shrinks, so it may be longer than the floor's tile list; testing i first hides
  // the surplus nodes and keeps tiles[i] in range.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    Node* node = tiles_[i].node.Get();
    if (!node) continue;
    const bool shown = i < tiles.size() && tiles[i].visible;
    node->SetActive(shown);
    if (!shown) continue;
    const MiniMapTile& tile = tiles[i];
    if (UiRect* rect = node->GetComponent<UiRect>()) {
      rect->layout.anchoredPosition = glm::vec2(tile.position.x - centre.x, tile.position.z - centre.z) * tileSize_;
      rect->layout.sizeDelta = glm::vec2(tileSize_);
    }
    if (UiImage* back = tiles_[i].back.Get()) back->color = tile.highlight ? highlightColor : backColor;
    if (UiImage* pattern = tiles_[i].pattern.Get()) {
      pattern->spriteName = MiniMapTile::PatternSprite(tile.mask);
      pattern->color = patternColor;
    }
    if (UiImage* icon = tiles_[i].icon.Get()) {
      icon->node().SetActive(!tile.icon.empty());
      icon->spriteName = tile.icon;
      icon->color = iconColor;
      if (UiRect* rect = icon->node().GetComponent<UiRect>()) rect->layout.sizeDelta = glm::vec2(tileSize_ * iconScale);
    }
  }
}

void UIMapView::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  ReadComponentReference(config, "map", map, "MiniMapController");
  if (fields.Has("zoom")) {
    const Range::Float read = Range::Float::Read(fields.Object("zoom"));
    // Bounds that fail the test are reported, and the earlier zoom, or none, stays in force.
    if (read.min > 0.0f && read.min <= read.max) {
      zoom = read;
    } else {
      fields.FieldError("zoom", "needs 0 < min <= max");
    }
  }
  backColor = fields.Color("backColor", backColor);
  highlightColor = fields.Color("highlightColor", highlightColor);
  patternColor = fields.Color("patternColor", patternColor);
  iconColor = fields.Color("iconColor", iconColor);
  iconScale = std::clamp(fields.Float("iconScale", iconScale), 0.0f, 1.0f);
}

}  // namespace lf

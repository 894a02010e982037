// Building the town's plan from the scene and keeping its markers where they are.
#include "town/TownMiniMapController.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

#include "platform/nav_agents/NavMeshSource.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "town/QuestMarker.h"
#include "town/Town.h"
#include "town/TownDoor.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "town/TownLocation.h"

namespace lf {

namespace {

// The ground footprint and top of a subtree's solid boxes.
struct Footprint {
  // Starts inside out, with min above max, so that the first real box replaces both corners
  // without a special case.
  TownMap::Rect rect{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  float top = std::numeric_limits<float>::lowest();
  // The top doubles as the empty flag, as any real corner raises it. The area has to test it
  // first, because the inside-out rectangle has no usable size.
  bool empty() const { return top == std::numeric_limits<float>::lowest(); }
  float area() const { return empty() ? 0.0f : rect.size().x * rect.size().y; }
};

void AddObstacles(const Node& node, Footprint& footprint) {
  std::vector<NavMeshSource*> sources;
  node.GetComponents(sources);
  for (const NavMeshSource* source : sources) {
    if (source->kind != NavMeshKind::Obstacle) continue;
    TownMap::Rect box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
      // Bits 0, 1 and 2 of the corner number pick the side in x, y and z: corner 5 (binary 101)
      // gives 0.5, -0.5, 0.5. All eight are transformed because a rotated box can have its
      // extremes at any of them.
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 world = node.TransformPoint(source->center + sign * source->size);
      box.min = glm::min(box.min, TownMap::Flat(world));
      box.max = glm::max(box.max, TownMap::Flat(world));
      footprint.top = std::max(footprint.top, world.y);
    }
    footprint.rect = footprint.rect.Union(box);
  }
  // The whole subtree adds to one footprint, so separate posts count as the rectangle that spans
  // them.
  for (const Node* child : node.children()) AddObstacles(*child, footprint);
}

}  // namespace

// The service points at the member itself, so Init refills map_ in place and the address stays
// valid until OnDestroy.
void TownMiniMapController::Awake() { runtime().SetService<TownMap>(&map_); }

void TownMiniMapController::OnDestroy() {
  // Withdraws the service only while it is still this map, so one registered later by another
  // component survives.
  if (runtime().Service<TownMap>() == &map_) runtime().SetService<TownMap>(nullptr);
}

TownMiniMapController* TownMiniMapController::Find(Runtime& runtime) {
  return runtime.FindComponent<TownMiniMapController>(true);
}

void TownMiniMapController::Init(Node& hero) {
  hero_ = &hero;
  heroMarker_ = heroMarket.empty() ? nullptr : runtime().scene().FindNode(heroMarket);
  // Starting from an empty plan keeps a second Init from adding every shape twice.
  map_ = TownMap{};
  if (Town* town = runtime().FindComponent<Town>(true)) Build(*town);
  markers_.clear();
  std::vector<QuestMarker*> markers;
  runtime().scene().FindComponents(markers, true);
  for (QuestMarker* marker : markers) {
    markers_.emplace_back(marker);
    // Grows in step with markers_, so index i means the same quest marker in both lists. Track
    // fills in the placeholder.
    map_.markers.push_back({});
  }
  Track();
}

void TownMiniMapController::Build(Town& town) {
  for (TownLocation* area : town.locations()) {
    const glm::vec2 half = area->area * 0.5f;
    TownMap::Rect ground{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
      // Unlike TownLocation::Contains, this goes through the node's full transform. The result is
      // the upright rectangle around the turned area: 10 by 10 at 45 degrees covers about 14.1 by
      // 14.1.
      const glm::vec2 world = TownMap::Flat(area->node().TransformPoint({corner.x * half.x, 0.0f, corner.y * half.y}));
      ground.min = glm::min(ground.min, world);
      ground.max = glm::max(ground.max, world);
    }
    map_.Add(TownMap::Kind::Ground, ground.min, ground.max);
  }
  for (TownLocation* area : town.locations()) AddBuildings(area->node());
  for (TownDoor* door : town.doors()) AddPoint(TownMap::Kind::Door, door->position());
  for (TownDungeonEntrance* entrance : town.entrances()) AddPoint(TownMap::Kind::Entrance, entrance->position());
  // Tested just once, while the plan is built, so the portal has to be armed before Init for it to
  // appear.
  if (TownDungeonPortal* portal = town.dungeonPortal(); portal && portal->armed()) {
    AddPoint(TownMap::Kind::Portal, portal->position());
  }
}

void TownMiniMapController::AddBuildings(Node& area) {
  for (const Node* child : area.children()) {
    Footprint footprint;
    AddObstacles(*child, footprint);
    // With the defaults, a 5 by 3 house with its top at 4 passes (15 against 12), while a 2 by 2
    // well fails on area. The top is a world height, not one measured from the area's ground.
    if (footprint.empty() || footprint.area() < buildingMinArea || footprint.top < buildingMinHeight) continue;
    map_.Add(TownMap::Kind::Building, footprint.rect.min, footprint.rect.max);
  }
}

void TownMiniMapController::AddPoint(TownMap::Kind kind, const glm::vec3& world) {
  const glm::vec2 at = TownMap::Flat(world);
  // The point size is a half side, so 0.9 gives a square 1.8 wide.
  map_.Add(kind, at - glm::vec2(pointSize), at + glm::vec2(pointSize));
}

void TownMiniMapController::Track() {
  const Node* hero = hero_.Get();
  map_.hasHero = hero != nullptr;
  if (hero) {
    map_.hero = TownMap::Flat(hero->position());
    if (Node* marker = heroMarker_.Get()) marker->SetPosition({hero->position().x, 0.0f, hero->position().z});
  }
  for (std::size_t i = 0; i < markers_.size() && i < map_.markers.size(); ++i) {
    const QuestMarker* marker = markers_[i].Get();
    // A quest marker that has been destroyed reads as null: it is hidden and its last position
    // stays.
    map_.markers[i].shown = marker && marker->shown();
    if (marker) map_.markers[i].position = TownMap::Flat(marker->position());
  }
}

void TownMiniMapController::LateUpdate(float /*deltaTime*/) {
  if (hero_.Get()) Track();
}

void TownMiniMapController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  heroMarket = f.String("heroMarket", heroMarket);
  buildingMinArea = std::max(0.0f, f.Float("buildingMinArea", buildingMinArea));
  buildingMinHeight = f.Float("buildingMinHeight", buildingMinHeight);
  // The lower limit keeps points from shrinking to nothing or turning inside out on a negative
  // size.
  pointSize = std::max(0.05f, f.Float("pointSize", pointSize));
}

}  // namespace lf

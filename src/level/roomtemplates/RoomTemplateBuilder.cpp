/*
 * Builds the scene nodes of a room from its template and look. BuildRoom runs a short-lived
 * Builder between BeginBuild and EndBuild; Build makes the root with its Room component and then
 * goes over the grid in passes: merged runs for floors, walls and pools, single tiles for pillars,
 * trap places and spawn spots, and last the doors and elements. Child positions come from
 * TileCenter and are local to the root, so moving or turning the root carries the whole room. The
 * floor's surface lies at y = 0, and heights are measured from there.
 */
#include "level/roomtemplates/RoomTemplateBuilder.h"

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/Portal.h"
#include "level/elements/RoomElementGates.h"
#include "level/elements/RoomElementLight.h"
#include "level/elements/RoomElementPointsArea.h"
#include "level/rooms/Room.h"
#include "platform/colliders/ColliderComponent.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/Scene.h"
#include "presentation/fx/WaterEffect.h"

namespace lf {
namespace {

constexpr float FLOOR_THICKNESS = 0.2f;
constexpr float POOL_DEPTH = 0.35f;
constexpr float TORCH_HEIGHT = 1.6f;
constexpr float PILLAR_WIDTH = 0.55f;  // of a tile
constexpr int LAVA_LIGHT_EVERY = 3;    // tiles of a lava run per light

bool IsWallTile(char tile) { return tile == RoomTile::WALL || tile == RoomTile::TORCH; }
bool IsPoolTile(char tile) { return tile == RoomTile::WATER || tile == RoomTile::LAVA; }
// Tiles with a walkable floor under them (pillars stand on it). Walls have none: they are solid down
// to the bottom of the floor slab, so no patch of surface is left inside a thick wall.
bool HasFloor(char tile) { return tile != RoomTile::VOID && !IsPoolTile(tile) && !IsWallTile(tile); }
// OpenSide uses this to aim torches, so a torch is not turned towards a pool, a pillar or another
// wall tile while a free floor tile lies beside it.
bool IsOpenTile(char tile) { return HasFloor(tile) && tile != RoomTile::PILLAR; }

glm::quat Facing(const glm::vec3& direction) {
  // Turns a node's local +z to the given direction. The direction must not be zero or vertical,
  // since it is normalised and then crossed with the up axis.
  return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

class Builder {
 public:
  Builder(Scene& scene, const RoomTemplate& room, const RoomLook& look) : scene_(scene), room_(room), look_(look) {}

  Room* Build(const glm::vec3& position, const glm::quat& rotation, Node* parent) {
    root_ = scene_.CreateNode(room_.name, parent);
    root_->SetLocalPosition(position);
    root_->SetLocalRotation(rotation);
    Room* component = root_->AddComponent<Room>();
    component->type = room_.type;
    component->spawnGrid = room_.EffectiveSpawnGrid();
    // BuildRuns and BuildTiles hang their boxes on this node, so it has to exist before them.
    geometry_ = Group("Geometry");
    BuildRuns();
    BuildTiles();
    BuildElements();
    // Comes after BuildElements, when the Door nodes are in place under the root.
    component->SetupDoors();
    return component;
  }

 private:
  Node* Group(const char* name) { return scene_.CreateNode(name, root_); }

  Node* Box(Node* parent, std::string name, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    Node* node = scene_.CreateNode(std::move(name), parent);
    node->SetLocalPosition(center);
    // The size goes into the node's scale, so children and component sizes are in units of this
    // box and not in metres.
    node->SetLocalScale(size);
    MeshRenderer* renderer = node->AddComponent<MeshRenderer>();
    renderer->material.color = color;
    return node;
  }

  // Calls each(first, last) for every run of consecutive tiles of a row that `belongs` accepts and
  // `same` keeps together.
  void Runs(int row, const std::function<bool(char)>& belongs, const std::function<bool(char, char)>& same,
            const std::function<void(int, int)>& each) const {
    int col = 0;
    while (col < room_.cols()) {
      const char tile = room_.At(col, row);
      if (!belongs(tile)) {
        ++col;
        continue;
      }
      // Each further tile is compared with the first tile of the run, not with its neighbour. For
      // walls the row "##..#" gives the runs 0..1 and 4..4.
      int last = col;
      while (last + 1 < room_.cols() && belongs(room_.At(last + 1, row)) && same(tile, room_.At(last + 1, row))) ++last;
      each(col, last);
      col = last + 1;
    }
  }

  // The box covering tiles first..last of a row, at height y with a height of h.
  std::pair<glm::vec3, glm::vec3> RunBox(int row, int first, int last, float y, float h) const {
    // Tile centres lie half a tile inside the ends of the run, so one tile size is added to their
    // distance. Columns 1 to 3 of 5 with 2 m tiles have centres at x = -2 and 2, which gives a box
    // 6 m long around x = 0.
    const glm::vec3 a = room_.TileCenter(first, row), b = room_.TileCenter(last, row);
    const float ts = room_.tileSize;
    return {{(a.x + b.x) * 0.5f, y, a.z}, {(b.x - a.x) + ts, h, ts}};
  }

  void BuildRuns() {
    const auto any = [](char, char) { return true; };
    // Path-like floors (paths, doorways) are drawn in their own colour.
    const auto pathLike = [](char t) { return t == RoomTile::PATH || t == RoomTile::DOOR; };
    for (int row = 0; row < room_.rows(); ++row) {
      // A floor run breaks where path-like and other tiles meet, so one colour fits the whole box
      // and its first tile can decide it. The row "#..,,D.#" gives three boxes: 1..2, 3..5 and
      // 6..6.
      Runs(row, HasFloor, [&](char a, char b) { return pathLike(a) == pathLike(b); }, [&](int first, int last) {
        auto [center, size] = RunBox(row, first, last, -FLOOR_THICKNESS * 0.5f, FLOOR_THICKNESS);
        Node* floor = Box(geometry_, "Floor", center, size, pathLike(room_.At(first, row)) ? look_.path : look_.floor);
        floor->AddComponent<NavMeshSource>()->kind = NavMeshKind::WalkableSurface;
      });
      Runs(row, IsWallTile, any, [&](int first, int last) {
        // From the bottom of the floor slab to the wall's top: the wall fills the slab's place.
        const float height = room_.wallHeight + FLOOR_THICKNESS;
        // With a wall height of 2.2 the box is 2.4 high and centred at y = 1.0, so it reaches from
        // -0.2 to 2.2.
        auto [center, size] = RunBox(row, first, last, room_.wallHeight - height * 0.5f, height);
        Node* wall = Box(geometry_, "Wall", center, size, look_.wall);
        wall->AddComponent<NavMeshSource>()->kind = NavMeshKind::Obstacle;
        wall->AddComponent<BoxCollider>();
        // A lighter cap, so the tops of the walls read from above.
        Box(wall, "Top", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.02f, 0.04f / height, 1.02f), look_.wallTop);
      });
      // Water and lava side by side become separate runs, so the first tile tells what the whole
      // pool is.
      Runs(row, IsPoolTile, [](char a, char b) { return a == b; }, [&](int first, int last) {
        const bool lava = room_.At(first, row) == RoomTile::LAVA;
        // The pool starts at the underside of the floor slab: it fills y = -0.55 to -0.2, so its
        // surface lies 0.2 m below the floor.
        auto [center, size] = RunBox(row, first, last, -FLOOR_THICKNESS - POOL_DEPTH * 0.5f, POOL_DEPTH);
        Node* pool = Box(geometry_, lava ? "Lava" : "Water", center, size, lava ? look_.lava : look_.water);
        if (!lava) pool->AddComponent<WaterEffect>();  // the surface shimmers
        if (lava) {
          pool->GetComponent<MeshRenderer>()->material.unlit = true;
          // The first light stands on the first tile, so even a single lava tile gets one. A run
          // over columns 2 to 8 has lights at 2, 5 and 8.
          for (int col = first; col <= last; col += LAVA_LIGHT_EVERY) {
            Node* glow = scene_.CreateNode("LavaLight", geometry_);
            glow->SetLocalPosition(room_.TileCenter(col, row) + glm::vec3(0.0f, 0.8f, 0.0f));
            LightComponent* light = glow->AddComponent<LightComponent>();
            light->color = glm::vec3(look_.lavaLight);
            light->range = 4.0f;
            light->intensity = 1.2f;
          }
        }
      });
      Runs(row, [&](char t) { return pathLike(t); }, any, [&](int first, int last) {
        // The volume reaches from y = -0.5 to 1.5, so the floor's surface lies well inside it.
        // Paths and doorways next to each other share one area.
        auto [center, size] = RunBox(row, first, last, 0.5f, 2.0f);
        Node* area = scene_.CreateNode("NoTraps", geometry_);
        area->SetLocalPosition(center);
        NavAreaSource* source = area->AddComponent<NavAreaSource>();
        source->area = NavArea::NoTraps;
        // This node is not scaled as the boxes are, so the size is given in metres.
        source->size = size;
      });
    }
  }

  void BuildTiles() {
    Node* spots = Group("SpawnSpots");
    const float ts = room_.tileSize;
    for (int row = 0; row < room_.rows(); ++row) {
      for (int col = 0; col < room_.cols(); ++col) {
        const char tile = room_.At(col, row);
        const glm::vec3 center = room_.TileCenter(col, row);
        if (tile == RoomTile::PILLAR) {
          // The cylinder is taken as 2 units high, hence the halved height in the scale: for a 2.2
          // m wall the scale is 1.1, and the pillar stands from y = 0 to 2.2. The obstacle and
          // collider sizes below use the same 2 units and have to change along with the mesh.
          Node* pillar = Box(geometry_, "Pillar", center + glm::vec3(0.0f, room_.wallHeight * 0.5f, 0.0f),
                             glm::vec3(PILLAR_WIDTH * ts, room_.wallHeight * 0.5f, PILLAR_WIDTH * ts), look_.pillar);
          pillar->GetComponent<MeshRenderer>()->mesh = "cylinder";
          NavMeshSource* source = pillar->AddComponent<NavMeshSource>();
          source->kind = NavMeshKind::Obstacle;
          source->size = {1.0f, 2.0f, 1.0f};
          pillar->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 1.0f};
        } else if (tile == RoomTile::TRAP) {
          // A thin plate lying on the floor from y = 0 to 0.02 and covering 80 % of the tile's
          // width; it only marks the place and has no collider.
          Box(geometry_, "TrapPlace", center + glm::vec3(0.0f, 0.01f, 0.0f), glm::vec3(ts * 0.8f, 0.02f, ts * 0.8f), look_.trap);
        } else if (auto type = SpotTypeOfTile(tile)) {
          Node* spot = scene_.CreateNode("SpawnSpot", spots);
          spot->SetLocalPosition(center);
          spot->SetLocalRotation(TowardCentre(center));
          spot->AddComponent<SpawnSpot>()->type = *type;
        }
      }
    }
  }

  // Facing the room's centre line along the dominant axis.
  glm::quat TowardCentre(const glm::vec3& p) const {
    // A spot at x = -4, z = 2 looks along +x. Equal distances go to the z axis, and a spot in the
    // very centre looks along +z, so the direction is never zero.
    const glm::vec3 facing = std::fabs(p.x) > std::fabs(p.z) ? glm::vec3(p.x < 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f)
                                                             : glm::vec3(0.0f, 0.0f, p.z <= 0.0f ? 1.0f : -1.0f);
    return Facing(facing);
  }

  // The first open neighbour of a tile, tested Up, Right, Down, Left; Up when none is open.
  Direction OpenSide(int col, int row) const {
    // The steps must follow the order of Direction, because the index is cast to it. Neighbours
    // beyond the grid read as VOID and do not count as open.
    static constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // grid rows grow downwards (-z)
    for (int d = 0; d < 4; ++d) {
      if (IsOpenTile(room_.At(col + STEPS[d][0], row + STEPS[d][1]))) return static_cast<Direction>(d);
    }
    return Direction::Up;
  }

  void BuildElements() {
    Node* doors = Group("Doors");
    for (const RoomTemplate::DoorTile& tile : room_.doors) {
      Node* node = scene_.CreateNode("Door" + std::string(DirectionName(tile.direction)), doors);
      node->SetLocalPosition(room_.TileCenter(tile.tile.col, tile.tile.row));
      // The door's local +z points out of the room, so the negative z of its point leads inwards:
      // 2.5 m from the door's centre with 2 m tiles, which is on the next tile in.
      node->SetLocalRotation(Facing(DirectionAxis(tile.direction)));
      Door* door = node->AddComponent<Door>();
      door->prefab = look_.door;
      door->point = {0.0f, 0.0f, -1.25f * room_.tileSize};
    }
    Node* portals = Group("Portals");
    Node* levers = Group("Levers");
    Node* gates = Group("Gates");
    Node* lights = Group("Lights");
    Node* areas = Group("PointsAreas");
    for (const RoomTemplate::Element& element : room_.elements) {
      const glm::vec3 center = room_.TileCenter(element.tile.col, element.tile.row);
      switch (element.kind) {
        case RoomTemplate::Element::Kind::Portal: {
          Node* node = scene_.CreateNode("Portal", portals);
          node->SetLocalPosition(center);
          node->SetLocalRotation(TowardCentre(center));
          // Both kinds are handled through a Portal pointer, so the settings below apply to an
          // entrance as well.
          Portal* portal = element.entrance ? node->AddComponent<DungeonEntrance>() : node->AddComponent<Portal>();
          portal->prefab = look_.portal;
          portal->destination = element.destination;
          // A portal faces the room, so its point has a positive z, unlike a door's: 1.5 m in
          // front of it with 2 m tiles, just beyond its own tile.
          portal->point = {0.0f, 0.0f, 0.75f * room_.tileSize};
          break;
        }
        case RoomTemplate::Element::Kind::Lever: {
          Node* node = scene_.CreateNode("Lever", levers);
          node->SetLocalPosition(center);
          // The axis towards the wall is negated so that the lever has the wall at its back and
          // faces away from it.
          node->SetLocalRotation(Facing(-DirectionAxis(WallSide(element.tile))));
          node->AddComponent<Lever>()->prefab = look_.lever;
          break;
        }
        case RoomTemplate::Element::Kind::Gate: {
          Node* node = scene_.CreateNode("Gates", gates);
          node->SetLocalPosition(center);
          // Bars span the passage: across x between walls left and right, else across z.
          const bool acrossX = IsWallTile(room_.At(element.tile.col - 1, element.tile.row)) ||
                               IsWallTile(room_.At(element.tile.col + 1, element.tile.row));
          // The first value is the identity rotation, as glm takes w first; the other is a quarter
          // turn that points local +z along x. Only walls to the left and right are tested, so a
          // gate with none there counts as spanning z.
          node->SetLocalRotation(acrossX ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Facing(glm::vec3(1.0f, 0.0f, 0.0f)));
          node->AddComponent<RoomElementGates>()->prefab = look_.gate;
          break;
        }
        case RoomTemplate::Element::Kind::Torch: {
          const glm::vec3 facing = DirectionAxis(OpenSide(element.tile.col, element.tile.row));
          Node* node = scene_.CreateNode("Torch", lights);
          // A torch tile is itself a wall, so the torch is moved half a tile to the wall's face
          // and 0.08 m beyond it: 1.08 m from the tile's centre with 2 m tiles.
          node->SetLocalPosition(center + facing * (room_.tileSize * 0.5f + 0.08f) + glm::vec3(0.0f, TORCH_HEIGHT, 0.0f));
          node->SetLocalRotation(Facing(facing));
          RoomElementLight* light = node->AddComponent<RoomElementLight>();
          light->prefab = look_.torch;
          light->startValue = element.startValue;
          break;
        }
        case RoomTemplate::Element::Kind::PointsArea: {
          Node* node = scene_.CreateNode("PointsArea", areas);
          node->SetLocalPosition(center);
          node->AddComponent<RoomElementPointsArea>()->spawnGrid = element.spawnGrid;
          break;
        }
      }
    }
  }

  // The side of a tile where a wall stands (Up, Right, Down, Left tested in order); Up when none.
  Direction WallSide(const RoomTemplate::TilePosition& tile) const {
    // The same order as in OpenSide, tied to Direction by the cast. In a corner with walls above
    // and to the left, Up wins.
    static constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int d = 0; d < 4; ++d) {
      if (IsWallTile(room_.At(tile.col + STEPS[d][0], tile.row + STEPS[d][1]))) return static_cast<Direction>(d);
    }
    return Direction::Up;
  }

  Scene& scene_;
  const RoomTemplate& room_;
  const RoomLook& look_;
  Node* root_ = nullptr;
  Node* geometry_ = nullptr;
};

}  // namespace

Room* BuildRoom(Scene& scene, const RoomTemplate& room, const RoomLook& look, const glm::vec3& position,
                const glm::quat& rotation, Node* parent) {
  // Components wake once the whole room exists (torches make their views when they wake).
  scene.BeginBuild();
  // The Builder keeps only references to the scene, template and look and is gone after this
  // statement; the nodes it made stay in the scene.
  Room* built = Builder(scene, room, look).Build(position, rotation, parent);
  scene.EndBuild();
  return built;
}

}  // namespace lf

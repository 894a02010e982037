// The floor map on the floor driver: tiles made when the floor starts, the map re-framed after the
// hero arrives, walks through a door or is teleported to a room never visited, on real floors.
#include <gtest/gtest.h>

#include <cmath>

#include "core/save/GameResources.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelTestRuntime.h"
#include "level/elements/Door.h"
#include "level/minimap/MiniMapController.h"
#include "platform/store/MemoryStore.h"

namespace lf {
namespace {

using Transition = Data::Hero::Location::Transition;

// Turns a room's grid coordinate into a map position: the grid's y becomes z, so (2, 5) gives (2,
// 0, 5).
glm::vec3 Cell(const Data::Room& room) {
  return {static_cast<float>(room.coordinate.x), 0.0f, static_cast<float>(room.coordinate.y)};
}

// Starts a real floor with a map in its scene. The order in the constructor matters: the game data
// and the map node are in place before the floor driver is added, and the frames that start the
// floor run last.
struct MapRun {
  explicit MapRun(int floor) : runtime(store) {
    GameResources* resources = GameResources::Instantiate(runtime.runtime());
    Data::Hero hero;
    hero.location.level = floor;
    // The hero arrives from the level numbered one lower, so a run on floor 2 records a transition
    // from level 1.
    Transition transition;
    transition.level = floor - 1;
    hero.location.transition = transition;
    resources->data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
    map = runtime.scene().CreateNode("Map")->AddComponent<MiniMapController>();
    // The zoom limits half the height of the camera's view: 0.5 shows a single tile, and 3.0 shows
    // six tiles.
    map->zoom = {0.5f, 3.0f};
    map->icons = {{Data::Room::Type::Boss, "map/icon.boss"}};
    controller = &runtime.AddController();
    runtime.Run(2);
  }

  // Exactly the hero's room is marked and in view; while the zoom holds the extent, every visited
  // room lies inside the camera's square around their centre.
  void ExpectFramed() const {
    const Data::Level& level = *controller->level();
    // Looked up among the level's own records, because the highlight check below compares
    // addresses and a copy of the room would never match.
    const Data::Room* here = controller->level()->GetRoomById(controller->currentRoom()->id());
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(map->location(), Cell(*here));
    const float size = map->camera().orthographicSize;
    // An extent of 5 would give a size of 3, while a single visited room gives 0.5.
    EXPECT_FLOAT_EQ(size, map->zoom.Clamp(map->map().extent()));
    const glm::vec3& camera = map->camera().position;
    // A tile reaches half a unit from its middle. At size 3 the camera may therefore be at most
    // 2.5 away from the hero's room on either axis.
    EXPECT_LE(std::abs(Cell(*here).x - camera.x) + 0.5f, size + 1e-5f) << "the hero's room is in view";
    EXPECT_LE(std::abs(Cell(*here).z - camera.z) + 0.5f, size + 1e-5f) << "the hero's room is in view";
    // When the extent is beyond the widest zoom, the visited rooms cannot all be in view, so for
    // them only visibility and highlight are checked.
    const bool fits = map->map().extent() <= map->zoom.max;
    for (std::size_t i = 0; i < level.rooms.size(); ++i) {
      const MiniMapTile& tile = map->map().tiles()[i];
      EXPECT_EQ(tile.visible, level.rooms[i].visited) << "room " << i;
      EXPECT_EQ(tile.highlight, &level.rooms[i] == here) << "room " << i;
      if (!tile.visible || !fits) continue;
      EXPECT_LE(std::abs(tile.position.x - camera.x) + 0.5f, map->map().extent() + 1e-5f);
      EXPECT_LE(std::abs(tile.position.z - camera.z) + 0.5f, map->map().extent() + 1e-5f);
    }
  }

  // The store is declared before the runtime because members are built in this order and the
  // runtime is constructed from the store. Swapped, it would receive a store that does not exist
  // yet.
  MemoryStore store;
  test::LevelTestRuntime runtime;
  MiniMapController* map = nullptr;
  LevelController* controller = nullptr;
};

TEST(MiniMapController, TheFloorDriverFindsTheMapAndFramesTheArrivalRoom) {
  MapRun run(2);
  ASSERT_TRUE(run.controller->started());
  ASSERT_TRUE(run.map->initialized());
  ASSERT_EQ(run.map->map().tiles().size(), run.controller->level()->rooms.size());
  const Data::Room& arrival = *run.controller->level()->GetRoomById(run.controller->currentRoom()->id());
  EXPECT_EQ(run.map->camera().position.x, Cell(arrival).x);
  EXPECT_EQ(run.map->camera().position.z, Cell(arrival).z);
  EXPECT_EQ(run.map->camera().position.y, 10.0f) << "the camera keeps its height";
  // Only the arrival room has been visited, so the extent is half a tile and equals the narrowest
  // zoom.
  EXPECT_FLOAT_EQ(run.map->camera().orthographicSize, 0.5f);
  run.ExpectFramed();
  const Data::Room* boss = run.controller->level()->GetRoomByType(Data::Room::Type::Boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(run.map->map().FindTile(boss->id)->icon, "map/icon.boss");
}

TEST(MiniMapController, WalkingAndATeleportToAnUnvisitedRoomReframeTheMap) {
  MapRun run(2);
  int updates = 0;
  // Subscribed after the floor has started, so updates made during the start are not counted. The
  // counter is declared first and so outlives the subscription that refers to it.
  const Subscription counting = run.map->onMapUpdated.Subscribe([&](MiniMapController&) { ++updates; });
  Door* door = run.controller->currentRoom()->GetDoors().front();
  Room* before = run.controller->currentRoom();
  door->Interact(*run.controller->hero());
  // Going through a door takes a number of frames, so the loop stops as soon as the room changes
  // and gives up after 300.
  for (int i = 0; i < 300 && run.controller->currentRoom() == before; ++i) run.runtime.Run(1);
  run.runtime.Run(2);
  EXPECT_GT(updates, 0) << "the widgets hear of the room change";
  run.ExpectFramed();

  Data::Room* boss = run.controller->level()->GetRoomByType(Data::Room::Type::Boss);
  ASSERT_NE(boss, nullptr);
  // Makes sure that the teleport really leads to a room the hero has not seen; otherwise the check
  // would prove nothing new.
  ASSERT_FALSE(boss->visited);
  run.controller->TeleportToRoom(*boss);
  run.runtime.Run(2);
  ASSERT_EQ(run.controller->currentRoom()->id(), boss->id);
  EXPECT_TRUE(run.map->map().FindTile(boss->id)->highlight);
  run.ExpectFramed();
}

TEST(MiniMapController, TheLastFloorWithEveryRoomVisitedFitsTheWidestZoom) {
  MapRun run(14);
  Data::Level& level = *run.controller->level();
  ASSERT_GE(level.rooms.size(), 27u);
  for (Data::Room& room : level.rooms) room.visited = true;
  const Data::Room& here = *level.GetRoomById(run.controller->currentRoom()->id());
  // The records were changed by hand and the hero has not moved, so the map is told to update
  // directly.
  run.map->UpdateMap(Cell(here));
  run.ExpectFramed();
  // The number of rooms alone would not prove this, since 27 tiles could fit into the six by six
  // square of the widest zoom.
  EXPECT_GT(run.map->map().extent(), run.map->zoom.max) << "the floor is wider than the widest zoom";
}

}  // namespace
}  // namespace lf

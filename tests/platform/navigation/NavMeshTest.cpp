// Building a room's navigation surface and querying it: nearest points, area masks, traces, paths,
// obstacles and bad geometry.
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "NavTestRoom.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace lf {
namespace {

using test::BuildTestRoom;
using test::NO_TRAPS_CENTER;
using test::NOT_WALKABLE_CENTER;
using test::PILLAR_HALF;
using test::WALL_INNER;

constexpr float RADIUS = 0.4f;  // the default agent radius the room is built for

// Distance on the XZ plane from a point to the pillar's square.
float DistanceToPillar(glm::vec3 p) {
  // Each axis counts only what lies beyond the square, so inside it the result is 0. For a point
  // at x = 0.8, z = 0.9 the parts are 0.3 and 0.4, and the distance is 0.5.
  const float dx = std::max(std::abs(p.x) - PILLAR_HALF, 0.0f);
  const float dz = std::max(std::abs(p.z) - PILLAR_HALF, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

TEST(NavMeshTest, BuildsTheTestRoom) {
  NavMeshBuildResult result = test::TestRoomBuilder().Build("Test Room");
  // A failed build carries its reason in error, so this is checked before navMesh is used.
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.navMesh->roomName(), "Test Room");
}

TEST(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  struct Case {
    const char* what;
    glm::vec3 point;
    float maxDistance;
    bool found;
  };
  // The surface ends near x = 5.1, about 0.6 from the point inside the wall, so a reach of 1.0
  // finds it and 0.3 does not. Around the pillar's centre the surface begins 0.5 + 0.4 = 0.9 m
  // away, beyond the reach of 0.5.
  const Case cases[] = {
      {"on the floor", {2, 0, -2}, 0.1f, true},
      {"above the floor, within reach", {2, 1.5f, -2}, 2.0f, true},
      {"above the floor, out of reach", {2, 3.0f, -2}, 2.0f, false},
      {"inside the wall, within reach", {5.7f, 0, -2}, 1.0f, true},
      {"inside the wall, out of reach", {5.7f, 0, -2}, 0.3f, false},
      {"on the pillar's foot, out of reach", {0, 0, 0}, 0.5f, false},
      {"outside the room", {20, 0, 20}, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<glm::vec3> p = nav->SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(p.has_value(), c.found);
    // The remaining checks read the point, which exists only in the cases that are meant to find
    // one.
    if (!p) continue;
    EXPECT_LE(glm::distance(*p, c.point), c.maxDistance + 1e-4f);
    // The surface only approximates the floor's height, so up to 0.15 m of difference is accepted.
    EXPECT_NEAR(p->y, 0.0f, 0.15f);
    EXPECT_TRUE(nav->IsOnSurface(*p));
  }
  // From inside the wall the nearest point is on the surface's edge, a radius in from the wall face.
  const glm::vec3 edge = *nav->SamplePosition({5.7f, 0, -2}, 1.0f);
  // The wall faces along x, so the nearest point differs from the asked one in x only and z stays
  // at -2.
  EXPECT_NEAR(edge.z, -2.0f, 0.05f);
  EXPECT_LE(edge.x, WALL_INNER - RADIUS + 0.01f);
  EXPECT_GE(edge.x, WALL_INNER - RADIUS - 0.35f);
}

TEST(NavMeshTest, AreaMasksSelectTheSurfaceKinds) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  const glm::vec3 plain{-2, 0, -2};
  struct Case {
    const char* what;
    glm::vec3 point;
    NavAreaMask mask;
    bool found;
  };
  // A point is found only if its own area's bit is in the mask. NotWalkable ground has no surface
  // at all, so even the mask with every area finds nothing there, and an empty mask finds nothing
  // anywhere.
  const Case cases[] = {
      {"plain floor, placement mask", plain, NAV_MASK_PLACEMENT, true},
      {"plain floor, trap mask", plain, NAV_MASK_TRAPS, true},
      {"plain floor, only NoTraps", plain, NavAreaBit(NavArea::NoTraps), false},
      {"NoTraps area, placement mask", NO_TRAPS_CENTER, NAV_MASK_PLACEMENT, true},
      {"NoTraps area, trap mask", NO_TRAPS_CENTER, NAV_MASK_TRAPS, false},
      {"NoTraps area, only NoTraps", NO_TRAPS_CENTER, NavAreaBit(NavArea::NoTraps), true},
      {"NotWalkable area, every mask", NOT_WALKABLE_CENTER, NAV_AREA_ALL, false},
      {"plain floor, empty mask", plain, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reach of 0.3 is shorter than the 1 m from a square's centre to its border, so the floor
    // next to it cannot answer in its place.
    EXPECT_EQ(nav->SamplePosition(c.point, 0.3f, c.mask).has_value(), c.found);
    EXPECT_EQ(nav->IsOnSurface(c.point, c.mask), c.found);
  }
  // With a longer reach the trap mask finds the plain floor just outside the NoTraps square.
  const std::optional<glm::vec3> outside = nav->SamplePosition(NO_TRAPS_CENTER, 1.5f, NAV_MASK_TRAPS);
  ASSERT_TRUE(outside);
  // The larger of the two axis distances measures how far the point is from the centre of a
  // square. The border is at 1 m, and 0.95 leaves a little for rounding.
  EXPECT_GE(std::max(std::abs(outside->x - NO_TRAPS_CENTER.x), std::abs(outside->z - NO_TRAPS_CENTER.z)), 0.95f);
}

TEST(NavMeshTest, RaycastStopsAtTheEdgeInFrontOfAWall) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  // The trace aims at x = 10, well past the wall, and must end at the surface's edge between 4.85
  // and 5.21, not at the wall face at 5.6.
  const NavTrace blocked = nav->Raycast({0, 0, -3}, {10, 0, -3}, NAV_MASK_PLACEMENT);
  EXPECT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.z, -3.0f, 0.01f);
  EXPECT_LE(blocked.position.x, WALL_INNER - RADIUS + 0.01f);
  EXPECT_GE(blocked.position.x, WALL_INNER - RADIUS - 0.35f);

  const NavTrace byPillar = nav->Raycast({-3, 0, 0}, {3, 0, 0}, NAV_MASK_PLACEMENT);
  EXPECT_TRUE(byPillar.hit);
  // The pillar's west face at -0.5 less the radius gives -0.9, with 0.35 allowed for cell
  // rounding.
  EXPECT_NEAR(byPillar.position.x, -PILLAR_HALF - RADIUS, 0.35f);

  const NavTrace clear = nav->Raycast({0, 0, -3}, {3, 0, -4}, NAV_MASK_PLACEMENT);
  EXPECT_FALSE(clear.hit);
  // With nothing in the way, the reported position is the end of the trace.
  EXPECT_NEAR(glm::distance(clear.position, glm::vec3(3, 0, -4)), 0.0f, 0.01f);

  // The trap mask has no surface in the NoTraps square, so a trace into it stops at its border.
  const NavTrace intoNoTraps = nav->Raycast({0, 0, 3.5f}, {5, 0, 3.5f}, NAV_MASK_TRAPS);
  // The square is centred on x = 3.5 and reaches 1 m to each side, so the trace ends near 2.5.
  // Under a mask that includes NoTraps this would be ordinary floor.
  EXPECT_TRUE(intoNoTraps.hit);
  EXPECT_NEAR(intoNoTraps.position.x, NO_TRAPS_CENTER.x - 1.0f, 0.3f);
}

TEST(NavMeshTest, RaycastFromOffTheSurfaceIsAHitWhereItStarts) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  const NavTrace trace = nav->Raycast({30, 0, 30}, {0, 0, 0});
  EXPECT_TRUE(trace.hit);
  // The start is given back unchanged and not moved to the nearest surface, so the comparison is
  // exact.
  EXPECT_EQ(trace.position, glm::vec3(30, 0, 30));
}

TEST(NavMeshTest, PathGoesAroundThePillar) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  const glm::vec3 from{-3, 0, 0};
  const glm::vec3 to{3, 0, 0};
  const std::optional<NavPath> path = nav->CalculatePath(from, to);
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->complete);
  // The direct line runs through the pillar, so at least one corner must lie between start and
  // end.
  ASSERT_GE(path->corners.size(), 3u);
  EXPECT_LT(glm::distance(path->corners.front(), from), 0.01f);
  EXPECT_LT(glm::distance(path->corners.back(), to), 0.01f);
  float length = 0.0f;
  for (size_t i = 1; i < path->corners.size(); ++i) {
    const glm::vec3 a = path->corners[i - 1];
    const glm::vec3 b = path->corners[i];
    length += glm::distance(a, b);
    // Checks 21 points along each segment, ends included, because a segment could cut across the
    // pillar although both of its corners are clear of it.
    for (int s = 0; s <= 20; ++s) {
      const glm::vec3 p = a + (b - a) * (static_cast<float>(s) / 20.0f);
      EXPECT_GE(DistanceToPillar(p), RADIUS - 0.1f) << "segment " << i << " passes through the pillar";
    }
  }
  // A straight line would be 6 m. Bending around corners at 0.9 m from the centre in x and z takes
  // about 2.28 + 1.8 + 2.28 = 6.37 m; 7.5 leaves room for cell rounding but not for a real detour.
  EXPECT_GT(length, 6.0f);
  EXPECT_LT(length, 7.5f);
}

TEST(NavMeshTest, PathToAnUnreachablePointIsPartialOrMissing) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  // No surface lies near the target, so there is no path at all, not even a partial one.
  EXPECT_FALSE(nav->CalculatePath({-3, 0, 0}, {40, 0, 0}));
  // The centre of the NotWalkable square snaps to its border: reachable, the path ends there.
  const std::optional<NavPath> toHole = nav->CalculatePath({-3, 0, -3}, NOT_WALKABLE_CENTER + glm::vec3(0.7f, 0, 0));
  ASSERT_TRUE(toHole);
  // The target is at x = -2.8, inside the square whose east border is at -2.5, so the path has to
  // end at about -2.5 or further east.
  EXPECT_GE(toHole->corners.back().x, NOT_WALKABLE_CENTER.x + 0.95f);
}

TEST(NavMeshTest, ClosedObstacleCutsTheSurfaceUntilOpened) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  const glm::vec3 center{0, 1, -3};
  // With a half length of 2.6 around z = -3 the gate runs from -5.6 to -0.4, from the south wall's
  // face into the pillar, and shuts the whole lane.
  const NavObstacleId gate = nav->AddObstacle({center, {0.3f, 1.0f, 2.6f}, 0.0f});
  ASSERT_TRUE(gate);
  EXPECT_TRUE(nav->IsObstacleClosed(gate));
  // Across the gate the surface begins 0.3 + 0.4 = 0.7 m from its middle, so a reach of 0.5 finds
  // nothing.
  EXPECT_FALSE(nav->SamplePosition({0, 0, -3}, 0.5f));
  EXPECT_TRUE(nav->Raycast({-3, 0, -3}, {3, 0, -3}).hit);

  // Queries see the change as soon as the call returns; nothing has to be stepped or rebuilt by
  // the caller.
  nav->SetObstacleClosed(gate, false);
  EXPECT_FALSE(nav->IsObstacleClosed(gate));
  EXPECT_TRUE(nav->SamplePosition({0, 0, -3}, 0.1f));
  EXPECT_FALSE(nav->Raycast({-3, 0, -3}, {3, 0, -3}).hit);

  nav->SetObstacleClosed(gate, true);
  EXPECT_FALSE(nav->SamplePosition({0, 0, -3}, 0.5f));
  nav->RemoveObstacle(gate);
  EXPECT_TRUE(nav->SamplePosition({0, 0, -3}, 0.1f));
  nav->SetObstacleClosed(gate, true);  // a removed obstacle stays removed
  EXPECT_FALSE(nav->IsObstacleClosed(gate));
  EXPECT_TRUE(nav->SamplePosition({0, 0, -3}, 0.1f));
}

TEST(NavMeshTest, ObstacleYawTurnsTheBoxAboutUp) {
  auto nav = BuildTestRoom();
  ASSERT_TRUE(nav);
  // Long along X before turning; a quarter turn lays it along Z.
  const NavObstacleId bar = nav->AddObstacle({{-3, 1, -2}, {2.0f, 1.0f, 0.2f}, std::numbers::pi_v<float> / 2});
  ASSERT_TRUE(bar);
  // Turned, the bar covers z from -4 to 0 at x = -3, so both of these points are blocked. Unturned
  // it would cover z from -2.2 to -1.8 only, and they would be free.
  EXPECT_FALSE(nav->SamplePosition({-3, 0, -3.5f}, 0.1f));
  EXPECT_FALSE(nav->SamplePosition({-3, 0, -0.5f}, 0.1f));
  // These two lie 1.5 m from the centre along x. They would be under the unturned bar, which
  // reaches 2 m that way, and are free once it is turned.
  EXPECT_TRUE(nav->SamplePosition({-4.5f, 0, -2}, 0.1f));
  EXPECT_TRUE(nav->SamplePosition({-1.5f, 0, -2}, 0.1f));
}

TEST(NavMeshTest, FullObstacleTableGivesTheZeroId) {
  NavBuildSettings settings;
  settings.maxObstacles = 2;
  NavMeshBuildResult built = test::TestRoomBuilder(settings).Build("Small Table");
  ASSERT_TRUE(built.ok()) << built.error;
  // Both closed obstacles fit exactly into the table of two; the next closed one is the first to
  // be turned away.
  EXPECT_TRUE(built.navMesh->AddObstacle({{-3, 1, -3}, {0.2f, 1, 0.2f}, 0}));
  EXPECT_TRUE(built.navMesh->AddObstacle({{3, 1, -3}, {0.2f, 1, 0.2f}, 0}));
  // Has to exist before the failing call so that the warning is captured.
  LogCapture log;
  EXPECT_FALSE(built.navMesh->AddObstacle({{3, 1, 3}, {0.2f, 1, 0.2f}, 0}));
  EXPECT_TRUE(log.Contains("Navigation of room 'Small Table': no room for another closed obstacle (2 at most)"));
  // An open obstacle takes no slot until it closes.
  EXPECT_TRUE(built.navMesh->AddObstacle({{3, 1, 3}, {0.2f, 1, 0.2f}, 0}, false));
}

TEST(NavMeshTest, BadGeometryGivesAnErrorNamingTheRoom) {
  // The box has 8 vertices and 36 indices, the numbers behind the messages below: index 99 is out
  // of range, and dropping one index leaves 35, which is not a multiple of 3.
  const NavTriangleMesh floor = NavBoxMesh({0, -0.1f, 0}, {6, 0.1f, 6}, 0, NavMeshKind::WalkableSurface);
  NavTriangleMesh badIndex = floor;
  badIndex.indices[4] = 99;
  NavTriangleMesh notANumber = floor;
  notANumber.vertices[2].y = std::nanf("");
  NavTriangleMesh partial = floor;
  partial.indices.pop_back();
  struct Case {
    const char* what;
    std::vector<NavTriangleMesh> meshes;
    std::string message;
  };
  // The narrow floor is 0.6 m wide, less than the 0.8 m that a radius of 0.4 takes from its two
  // sides. The buried floor lies inside an obstacle that extends past it on every side.
  const std::vector<Case> cases = {
      {"nothing at all", {}, "there are no triangles"},
      {"a mesh without triangles", {NavTriangleMesh{}}, "there are no triangles"},
      {"only obstacles", {NavBoxMesh({0, 0, 0}, {6, 1, 6}, 0, NavMeshKind::Obstacle)}, "no triangle is a walkable surface"},
      {"an index out of range", {badIndex}, "mesh 0: index 99 is out of range (8 vertices)"},
      {"a vertex that is not a number", {notANumber}, "mesh 0: a vertex is not a finite number"},
      {"indices that are not whole triangles", {partial}, "mesh 0: 35 indices do not make whole triangles"},
      {"a floor narrower than the agent",
       {NavBoxMesh({0, -0.1f, 0}, {0.3f, 0.1f, 0.3f}, 0, NavMeshKind::WalkableSurface)},
       "nothing is left to walk on"},
      {"a floor buried in an obstacle",
       {floor, NavBoxMesh({0, 0.5f, 0}, {7, 1, 7}, 0, NavMeshKind::Obstacle)},
       "nothing is left to walk on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Meshes add up in a builder, so each case needs its own.
    NavMeshBuilder builder;
    for (const NavTriangleMesh& mesh : c.meshes) builder.AddMesh(mesh);
    const NavMeshBuildResult result = builder.Build("Crypt 3");
    EXPECT_FALSE(result.ok());
    // rfind with position 0 asks whether the error begins with this text; the find below accepts
    // the message anywhere after it.
    EXPECT_EQ(result.error.rfind("Navigation of room 'Crypt 3': ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
}

TEST(NavMeshTest, BadSettingsAndVolumesGiveAnError) {
  NavBuildSettings zeroCell;
  zeroCell.cellSize = 0.0f;
  // The bad setting is reported as an error from Build, so the builder can be made and filled
  // before anyone notices.
  EXPECT_NE(test::TestRoomBuilder(zeroCell).Build("R").error.find("cell size"), std::string::npos);

  NavMeshBuilder builder = test::TestRoomBuilder();
  // The test room already adds two volumes, and they are numbered from 0, so this one with its
  // two-point outline is volume 2 in the message.
  builder.AddAreaVolume(NavAreaVolume{{{0, 0}, {1, 0}}, 0, 1, NavArea::NoTraps});
  EXPECT_NE(builder.Build("R").error.find("area volume 2: the outline needs at least 3 points"), std::string::npos);
}

}  // namespace
}  // namespace lf

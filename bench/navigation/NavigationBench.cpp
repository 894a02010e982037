// Navigation costs on a full-size room (24 x 24 m, walls, ten pillars): building the surface,
// nearest-point and trace queries, paths, a gate closing and opening, and 50 agents stepped.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace lf {
namespace {

constexpr float HALF = 12.0f;
constexpr float DT = 0.02f;

NavMeshBuilder RoomBuilder(const NavBuildSettings& settings = {}) {
  NavMeshBuilder builder(settings);
  builder.AddMesh(NavBoxMesh({0, -0.1f, 0}, {HALF, 0.1f, HALF}, 0, NavMeshKind::WalkableSurface));
  const float wall = HALF - 0.2f;
  builder.AddMesh(NavBoxMesh({wall, 1.5f, 0}, {0.2f, 1.5f, HALF}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({-wall, 1.5f, 0}, {0.2f, 1.5f, HALF}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({0, 1.5f, wall}, {HALF, 1.5f, 0.2f}, 0, NavMeshKind::Obstacle));
  builder.AddMesh(NavBoxMesh({0, 1.5f, -wall}, {HALF, 1.5f, 0.2f}, 0, NavMeshKind::Obstacle));
  for (int i = 0; i < 10; ++i) {
    const float x = -8.0f + static_cast<float>(i % 5) * 4.0f;
    const float z = i < 5 ? -4.0f : 4.0f;
    builder.AddMesh(NavBoxMesh({x, 1.5f, z}, {0.5f, 1.5f, 0.5f}, 0.3f * static_cast<float>(i), NavMeshKind::Obstacle));
  }
  builder.AddAreaVolume(NavAreaVolume::Box({0, 0, HALF - 1.5f}, {2, 1, 1.5f}, 0, NavArea::NoTraps));
  return builder;
}

std::unique_ptr<NavMesh> BuildRoom() { return RoomBuilder().Build("Bench Room").navMesh; }

// A fixed spread of points over the room (a simple multiplicative walk, same every run).
std::vector<glm::vec3> Points(int count) {
  std::vector<glm::vec3> points;
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) points.push_back({(next() * 2 - 1) * 11.0f, 0.5f, (next() * 2 - 1) * 11.0f});
  return points;
}

// Default settings (cell 0.25 m, tiles of 48 cells); the second run uses tiles of 32 cells, which
// make obstacle changes cheaper and the build dearer.
void BM_BuildRoom(benchmark::State& state) {
  NavBuildSettings settings;
  settings.tileSize = static_cast<int>(state.range(0));
  const NavMeshBuilder builder = RoomBuilder(settings);
  for (auto _ : state) {
    NavMeshBuildResult result = builder.Build("Bench Room");
    benchmark::DoNotOptimize(result.navMesh);
  }
}
BENCHMARK(BM_BuildRoom)->Unit(benchmark::kMillisecond)->Arg(48)->Arg(32);

void BM_SamplePosition(benchmark::State& state) {
  auto nav = BuildRoom();
  const std::vector<glm::vec3> points = Points(256);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav->SamplePosition(points[i++ & 255], 1.0f, NAV_MASK_PLACEMENT));
  }
}
BENCHMARK(BM_SamplePosition);

void BM_Raycast(benchmark::State& state) {
  auto nav = BuildRoom();
  const std::vector<glm::vec3> points = Points(257);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav->Raycast(points[i & 255], points[(i & 255) + 1], NAV_MASK_PLACEMENT));
    ++i;
  }
}
BENCHMARK(BM_Raycast);

void BM_CalculatePath(benchmark::State& state) {
  auto nav = BuildRoom();
  const std::vector<glm::vec3> points = Points(257);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav->CalculatePath(points[i & 255], points[(i & 255) + 1]));
    ++i;
  }
}
BENCHMARK(BM_CalculatePath);

// A gate across a doorway closing and opening again: two tile rebuilds of the touched tiles.
// The gate stands at the room's centre: where four tiles meet with tiles of 48 cells, inside one
// tile with tiles of 32.
void BM_GateCloseAndOpen(benchmark::State& state) {
  NavBuildSettings settings;
  settings.tileSize = static_cast<int>(state.range(0));
  auto nav = RoomBuilder(settings).Build("Bench Room").navMesh;
  const NavObstacleId gate = nav->AddObstacle({{0, 1, 0}, {1.5f, 1.0f, 0.2f}, 0.0f}, false);
  for (auto _ : state) {
    nav->SetObstacleClosed(gate, true);
    nav->SetObstacleClosed(gate, false);
  }
}
BENCHMARK(BM_GateCloseAndOpen)->Unit(benchmark::kMicrosecond)->Arg(48)->Arg(32);

// 50 agents criss-crossing the room; each gets a new destination when it arrives.
void BM_Step50Agents(benchmark::State& state) {
  auto nav = BuildRoom();
  NavCrowd& crowd = nav->crowd();
  const std::vector<glm::vec3> points = Points(256);
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 50; ++i) {
    agents.push_back(crowd.AddAgent(points[static_cast<size_t>(i)], {}));
    crowd.SetDestination(agents.back(), points[static_cast<size_t>(i + 50)]);
  }
  for (int i = 0; i < 50; ++i) crowd.Step(DT);  // past the first path searches
  size_t next = 100;
  for (auto _ : state) {
    crowd.Step(DT);
    for (NavAgentId id : agents)
      if (!crowd.HasPath(id)) crowd.SetDestination(id, points[next++ & 255]);
  }
}
BENCHMARK(BM_Step50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();

// Cost of the attack queries in a busy room: 200 colliders (units' capsules, props' spheres,
// walls' and crates' turned boxes) spread over 24 x 24 m. Larger counts spread over a larger
// floor at the same density, to show how the scan of the bounds grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

// Measures a PhysicsWorld filled with colliders by Room, whose constructor runs before the timed
// loop so that setup stays out of the figures. The query benchmarks step through the prepared
// points and turns by a wrapping index, so random draws are not timed either. BM_SetPoseAll
// instead starts from the stored poses and moves the colliders through the ids that the world
// returned when they were added.
constexpr float ROOM = 24.0f;
constexpr int ROOM_COLLIDERS = 200;
constexpr int QUERY_POINTS = 256;

glm::quat Yaw(Random& random) { return glm::angleAxis(random.Range(0.0f, 6.2831853f), glm::vec3(0, 1, 0)); }

glm::vec3 Floor(Random& random, float side, float height) {
  return {random.Range(-side / 2, side / 2), height, random.Range(-side / 2, side / 2)};
}

struct Room {
  PhysicsWorld world;
  std::vector<ColliderId> ids;
  std::vector<ColliderPose> poses;
  std::vector<glm::vec3> points;
  std::vector<glm::quat> turns;

  explicit Room(int colliders) {
    Random random(3);
    // The side grows with the root of the count, which keeps the density constant: 200 colliders
    // give 24 m, 1000 about 53.7 m and 4000 about 107.3 m.
    const float side = ROOM * std::sqrt(float(colliders) / ROOM_COLLIDERS);
    for (int n = 0; n < colliders; ++n) {
      Collider collider;
      ColliderPose pose{Floor(random, side, 0.0f), Yaw(random), glm::vec3(1.0f)};
      // Two of four cases are capsules, so 200 colliders make 100 capsules, 50 spheres and 50
      // boxes.
      switch (n % 4) {
        case 0:
        case 1:
          collider = Collider{CapsuleShape{{0, 1, 0}, 0.4f, 2.0f, CapsuleAxis::Y}, 8, true, std::uint64_t(n + 1)};
          break;
        case 2:
          collider = Collider{SphereShape{{0, 0.5f, 0}, random.Range(0.3f, 0.8f)}, 9};
          break;
        default:
          collider = Collider{BoxShape{{0, 1, 0}, {random.Range(0.3f, 2.0f), 1.0f, random.Range(0.2f, 0.6f)}}, 0};
          break;
      }
      // Every twentieth collider is disabled, 10 of 200. Multiples of 20 are also multiples of 4,
      // so these are always capsules.
      collider.enabled = n % 20 != 0;
      ids.push_back(world.Add(collider, pose));
      poses.push_back(pose);
    }
    for (int n = 0; n < QUERY_POINTS; ++n) {
      points.push_back(Floor(random, side, 1.0f));
      turns.push_back(Yaw(random));
    }
  }
};

void BM_OverlapSphere(benchmark::State& state) {
  const Room room(static_cast<int>(state.range(0)));
  // Kept outside the loop so its storage can be reused; BM_OverlapSphereReturningVector times the
  // form that returns a vector instead.
  std::vector<ColliderHit> hits;
  std::size_t found = 0;
  int n = 0;
  for (auto _ : state) {
    room.world.OverlapSphere(room.points[n++ % QUERY_POINTS], 1.5f, ALL_LAYERS, hits);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  // Average hits per query, which shows how much work the timing covers.
  state.counters["hits"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapSphere)->Arg(200)->Arg(1000)->Arg(4000);

void BM_OverlapSphereReturningVector(benchmark::State& state) {
  const Room room(200);
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(room.world.OverlapSphere(room.points[n++ % QUERY_POINTS], 1.5f, ALL_LAYERS));
  }
}
BENCHMARK(BM_OverlapSphereReturningVector);

// A creature's or the hero's blow: a turned 1.2 x 1.2 x 2 m box.
void BM_OverlapBox(benchmark::State& state) {
  const Room room(static_cast<int>(state.range(0)));
  std::vector<ColliderHit> hits;
  std::size_t found = 0;
  int n = 0;
  for (auto _ : state) {
    const int k = n++ % QUERY_POINTS;
    room.world.OverlapBox(room.points[k], {0.6f, 0.6f, 1.0f}, room.turns[k], ALL_LAYERS, hits);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapBox)->Arg(200)->Arg(1000)->Arg(4000);

void BM_CheckSphere(benchmark::State& state) {
  const Room room(200);
  int n = 0;
  for (auto _ : state) {
    // Layer 8 is the number given to the capsules alone, so spheres and boxes are filtered out
    // here.
    benchmark::DoNotOptimize(room.world.CheckSphere(room.points[n++ % QUERY_POINTS], 1.5f, LayerBit(8)));
  }
}
BENCHMARK(BM_CheckSphere);

// An arrow's flight: 10 m along a random heading.
void BM_Raycast(benchmark::State& state) {
  const Room room(200);
  int n = 0;
  for (auto _ : state) {
    const int k = n++ % QUERY_POINTS;
    // The turns are pure yaw, so the rotated forward vector stays level and of unit length, at the
    // points' height of 1 m.
    benchmark::DoNotOptimize(room.world.Raycast(room.points[k], room.turns[k] * glm::vec3(0, 0, 1), 10.0f, ALL_LAYERS));
  }
}
BENCHMARK(BM_Raycast);

// The per-frame sync: every collider's pose pushed once.
void BM_SetPoseAll(benchmark::State& state) {
  Room room(200);
  float shift = 0.0f;
  for (auto _ : state) {
    shift = shift > 1.0f ? 0.0f : shift + 0.01f;
    for (std::size_t i = 0; i < room.ids.size(); ++i) {
      // Shifting a copy of the original pose keeps the offset from adding up: colliders stay
      // within about 1 m of their start however many iterations run.
      ColliderPose pose = room.poses[i];
      pose.position.x += shift;
      room.world.SetPose(room.ids[i], pose);
    }
  }
}
BENCHMARK(BM_SetPoseAll);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();

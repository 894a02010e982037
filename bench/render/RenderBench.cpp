// Frame times of the OpenGL renderer offscreen at 1280 x 720 (an empty frame and ~300 lit
// primitives), the null renderer's planning of the same frame, and particle simulation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/window/Window.h"

namespace lf {
namespace {

// One window for the whole run: opening a context per benchmark would dominate.
Window* BenchWindow(std::string& error) {
  static std::string openError;
  static const std::unique_ptr<Window> window = [] {
    WindowConfig config;
    config.title = "Lanternfall render benchmark";
    config.size = {1280, 720};
    config.hidden = true;
    config.vsync = false;
    config.highDpi = false;
    return Window::Open(config, openError);
  }();
  error = openError;
  return window.get();
}

// Records each iteration's wall time and reports the median and 99th percentile in ms.
class FrameTimes {
 public:
  void Add(std::chrono::steady_clock::duration time) {
    times_.push_back(std::chrono::duration<double, std::milli>(time).count());
  }
  double Median() {
    if (times_.empty()) return 0.0;
    std::sort(times_.begin(), times_.end());
    return times_[times_.size() / 2];
  }
  // emptyMs: the empty frame's median measured the same way in this run (0: not known).
  void Report(benchmark::State& state, double emptyMs = 0.0) {
    if (times_.empty()) return;
    std::sort(times_.begin(), times_.end());
    const auto at = [&](double share) { return times_[std::min(times_.size() - 1, std::size_t(share * times_.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    if (emptyMs > 0.0) {
      state.counters["empty_ms"] = emptyMs;
      state.counters["x_empty"] = at(0.5) / emptyMs;
    }
  }

 private:
  std::vector<double> times_;
};

struct Scene {
  RenderFrame frame;
  std::vector<MeshHandle> meshes;
};

// One frame drawn, swapped and finished: the frame counts once the GPU (here: llvmpipe's
// threads) is done with it.
template <typename Draw>
std::chrono::steady_clock::duration TimeFrame(Window& window, Draw&& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  window.Swap();
  window.glRenderer().Finish();
  return std::chrono::steady_clock::now() - start;
}

// The empty frame (a clear and a swap) measured once per run exactly as the others, so each
// benchmark reports how many empty frames it costs.
double EmptyFrameMs(Window& window) {
  static const double median = [&] {
    RenderFrame frame;
    frame.screenSize = window.drawableSize();
    frame.cameras.emplace_back();
    FrameTimes times;
    for (int i = 0; i < 100; ++i) times.Add(TimeFrame(window, [&] { window.glRenderer().Render(frame); }));
    return times.Median();
  }();
  return median;
}

// A 20 x 15 grid of mixed primitives on a floor, every one in view, lit by the moon and 8 lights.
Scene MakeScene(Renderer& renderer, glm::ivec2 screen, int pointLights = 8, int count = 300, bool cubesOnly = false) {
  Scene scene;
  for (const MeshData& data : {BoxMesh(), SphereMesh(0.5f), CylinderMesh(0.4f, 1.2f), CapsuleMesh(0.35f, 1.2f),
                               ConeMesh(0.45f, 1.0f), PlaneMesh({40, 30}, 8)}) {
    scene.meshes.push_back(renderer.CreateMesh(data));
  }
  RenderFrame& frame = scene.frame;
  frame.screenSize = screen;
  Camera camera;
  camera.LookAt({0, 14, -22}, {0, 0, 1});
  camera.clearColor = {0.05f, 0.06f, 0.1f, 1};
  frame.cameras.push_back(camera);
  frame.lighting.directional = {{.direction = {0.4f, -1, 0.3f}, .intensity = 0.5f}};
  for (int i = 0; i < pointLights; ++i) {
    frame.lighting.points.push_back(
        {.position = {-14.0f + 4.0f * i, 1.5f, (i % 2) * 8.0f - 4.0f}, .color = {1, 0.7f, 0.4f}, .range = 8.0f, .intensity = 1.5f});
  }
  MeshDraw floor;
  floor.mesh = scene.meshes.back();
  floor.material.color = {0.5f, 0.5f, 0.5f, 1};
  frame.meshes.push_back(floor);
  // Rows of 20 across the floor; more than 300 stack up in layers.
  for (int i = 0; static_cast<int>(frame.meshes.size()) < count; ++i) {
    {
      const int column = i % 20, row = (i / 20) % 15, layer = i / 300;
      MeshDraw draw;
      draw.mesh = scene.meshes[cubesOnly ? 0 : (row + column) % 5];
      draw.world = glm::translate(glm::mat4(1.0f), {column * 1.5f - 14.25f, 0.6f + 1.3f * layer, row * 1.5f - 9.0f});
      draw.material.color = {0.3f + 0.03f * column, 0.4f, 0.9f - 0.04f * row, 1};
      frame.meshes.push_back(draw);
    }
  }
  return scene;
}

void RenderFrames(benchmark::State& state, bool withScene, int pointLights = 8, int count = 300, bool cubesOnly = false) {
  std::string error;
  Window* window = BenchWindow(error);
  if (window == nullptr) {
    state.SkipWithError(("no OpenGL window: " + error).c_str());
    return;
  }
  GlRenderer& renderer = window->glRenderer();
  Scene scene;
  if (withScene) {
    scene = MakeScene(renderer, window->drawableSize(), pointLights, count, cubesOnly);
  } else {
    scene.frame.screenSize = window->drawableSize();
    scene.frame.cameras.emplace_back();
  }
  FrameTimes times;
  RenderStats stats;
  const double emptyMs = EmptyFrameMs(*window);
  for (auto _ : state) times.Add(TimeFrame(*window, [&] { stats = renderer.Render(scene.frame); }));
  times.Report(state, emptyMs);
  state.counters["draws"] = stats.meshDraws;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(window->contextDescription());
  for (const MeshHandle mesh : scene.meshes) renderer.DestroyMesh(mesh);
}

void BM_EmptyFrame(benchmark::State& state) { RenderFrames(state, false); }
// The argument is the number of point lights (the fragment shader's main cost on llvmpipe).
void BM_LitPrimitives300(benchmark::State& state) { RenderFrames(state, true, static_cast<int>(state.range(0))); }
BENCHMARK(BM_EmptyFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitPrimitives300)->Arg(0)->Arg(1)->Arg(8)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
// Cubes only, 2000 of them with one point light: the figure to compare with earlier measurements.
void BM_LitCubes2000(benchmark::State& state) { RenderFrames(state, true, 1, 2000, true); }
BENCHMARK(BM_LitCubes2000)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lit shader's cost per pixel: a wall filling the screen, lit by the sun and state.range(0)
// point lights that all reach every pixel (light cells off); -1 draws it unlit.
void BM_LitScreenWall(benchmark::State& state) {
  std::string error;
  Window* window = BenchWindow(error);
  if (window == nullptr) {
    state.SkipWithError(("no OpenGL window: " + error).c_str());
    return;
  }
  GlRenderer& renderer = window->glRenderer();
  const int lights = static_cast<int>(state.range(0));
  const MeshHandle wall = renderer.CreateMesh(QuadMesh({40.0f, 40.0f}));
  RenderFrame frame;
  frame.screenSize = window->drawableSize();
  Camera& camera = frame.cameras.emplace_back();
  camera.LookAt({0, 0, -10}, {0, 0, 0});
  frame.lighting.directional = {{.direction = {0.4f, -1, 0.3f}, .intensity = 0.5f}};
  for (int i = 0; i < lights; ++i) {
    frame.lighting.points.push_back({.position = {-6.0f + 1.5f * i, (i % 3) - 1.0f, -2.0f}, .color = {1, 0.7f, 0.4f},
                                     .range = 60.0f, .intensity = 0.2f});
  }
  frame.meshes.push_back({.mesh = wall, .material = {.color = {0.6f, 0.5f, 0.4f, 1}, .unlit = lights < 0}});
  renderer.SetLightCells(false);
  FrameTimes times;
  const double emptyMs = EmptyFrameMs(*window);
  for (auto _ : state) times.Add(TimeFrame(*window, [&] { renderer.Render(frame); }));
  times.Report(state, emptyMs);
  renderer.SetLightCells(true);
  renderer.DestroyMesh(wall);
}
BENCHMARK(BM_LitScreenWall)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the headless back end costs per frame for the same scene: planning, culling, sorting.
void BM_NullRendererPlan300(benchmark::State& state) {
  NullRenderer renderer;
  Scene scene = MakeScene(renderer, {1280, 720});
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Render(scene.frame));
}
BENCHMARK(BM_NullRendererPlan300)->Unit(benchmark::kMicrosecond);

void BM_ParticleSystem1000(benchmark::State& state) {
  ParticleSystemConfig config;
  config.emissionRate = 1000.0f;
  config.lifetime = {1.0f, 1.0f};
  config.maxParticles = 1000;
  config.gravity = {0, -9.8f, 0};
  config.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  ParticleSystem system(config);
  system.Play();
  for (int i = 0; i < 120; ++i) system.Update(1.0f / 60.0f, glm::mat4(1.0f));
  RenderFrame frame;
  for (auto _ : state) {
    system.Update(1.0f / 60.0f, glm::mat4(1.0f));
    frame.Clear();
    system.AppendTo(frame);
    benchmark::DoNotOptimize(frame.particles.data());
  }
  state.counters["particles"] = static_cast<double>(system.particles().size());
}
BENCHMARK(BM_ParticleSystem1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();

// Frame times of the Sandbox scene at 1280 x 720 through the real loop and the OpenGL renderer
// (offscreen, llvmpipe here), beside an empty scene's, so the ratio shows what the scene costs.
// Every frame is timed to the renderer's finish (its fence), the empty one included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterComponents.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/window/Window.h"

namespace lf {
namespace {

Window* BenchWindow() {
  static std::string error;
  static const std::unique_ptr<Window> window = [] {
    WindowConfig config;
    config.size = {1280, 720};
    config.hidden = true;
    config.vsync = false;
    config.highDpi = false;
    return Window::Open(config, error);
  }();
  return window.get();
}

// The median of one run of the scene (nothing: the empty frame, a camera's clear), or nothing
// when it cannot be measured. Frames are timed until the renderer has finished them.
struct SceneRun {
  std::vector<double> times;
  std::string error;
};

SceneRun MeasureScene(Window& window, const char* sceneName, int frames);

double EmptyMedianMs(Window& window) {
  static const double median = [&] {
    SceneRun run = MeasureScene(window, nullptr, 200);
    if (run.times.empty()) return 0.0;
    std::sort(run.times.begin(), run.times.end());
    return run.times[run.times.size() / 2];
  }();
  return median;
}

void RunScene(benchmark::State& state, const char* sceneName) {
  Window* window = BenchWindow();
  if (!window) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  const double emptyMs = EmptyMedianMs(*window);
  SceneRun run;
  for (auto _ : state) {
    // The whole measured run is one iteration: the scene's frames follow one another.
    run = MeasureScene(*window, sceneName, static_cast<int>(state.range(0)));
  }
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  std::sort(run.times.begin(), run.times.end());
  auto at = [&](double share) { return run.times[std::min(run.times.size() - 1, std::size_t(share * run.times.size()))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["empty_ms"] = emptyMs;
  if (emptyMs > 0.0) state.counters["x_empty"] = at(0.5) / emptyMs;
}

SceneRun MeasureScene(Window& window, const char* sceneName, int frames) {
  SceneRun run;
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  MemoryStore store;
  Resources resources(LANTERNFALL_CONTENT_DIR);
  TextService text;
  InputState input;
  auto runtime = std::make_unique<Runtime>(store, resources, registry, 1);
  PhysicsScene physics(*runtime);
  NavigationScene navigation(*runtime);
  RenderScene render(*runtime, window.renderer());
  runtime->SetService<TextService>(&text);
  runtime->SetService<InputState>(&input);
  if (sceneName) {
    if (!runtime->LoadSceneNow(sceneName)) {
      run.error = "scene did not load";
      return run;
    }
  } else {
    runtime->scene().CreateNode("Camera")->AddComponent<CameraComponent>();  // clears the screen, draws nothing
  }
  const auto frame = [&] {
    runtime->Frame(1.0f / 60.0f);
    render.Render(window.drawableSize());
    window.Swap();
    window.glRenderer().WaitForFrames();  // the frame counts once the renderer has finished it
  };
  for (int warm = 0; warm < 30; ++warm) frame();
  run.times.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    auto start = std::chrono::steady_clock::now();
    frame();
    run.times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  runtime.reset();
  return run;
}

void BM_SandboxFrame(benchmark::State& state) { RunScene(state, "Sandbox"); }
BENCHMARK(BM_SandboxFrame)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state) { RunScene(state, nullptr); }
BENCHMARK(BM_EmptyFrame)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();

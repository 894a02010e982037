// Frame times of the Sandbox scene at 1280 x 720 through the real loop and the OpenGL renderer
// (offscreen, llvmpipe here), beside an empty scene's, so the ratio shows what the scene costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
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

void RunScene(benchmark::State& state, const char* sceneName) {
  Window* window = BenchWindow();
  if (!window) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  MemoryStore store;
  Resources resources(LANTERNFALL_CONTENT_DIR);
  TextService text;
  InputState input;
  auto runtime = std::make_unique<Runtime>(store, resources, registry, 1);
  PhysicsScene physics(*runtime);
  NavigationScene navigation(*runtime);
  RenderScene render(*runtime, window->renderer());
  runtime->SetService<TextService>(&text);
  runtime->SetService<InputState>(&input);
  if (sceneName) {
    if (!runtime->LoadSceneNow(sceneName)) {
      state.SkipWithError("scene did not load");
      return;
    }
  } else {
    runtime->scene().CreateNode("Camera")->AddComponent<CameraComponent>();  // clears the screen, draws nothing
  }
  for (int warm = 0; warm < 30; ++warm) {
    runtime->Frame(1.0f / 60.0f);
    render.Render(window->drawableSize());
    window->Swap();
  }
  std::vector<double> times;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    runtime->Frame(1.0f / 60.0f);
    render.Render(window->drawableSize());
    window->Swap();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  auto at = [&](double share) { return times[std::min(times.size() - 1, std::size_t(share * times.size()))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  runtime.reset();
}

void BM_SandboxFrame(benchmark::State& state) { RunScene(state, "Sandbox"); }
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_EmptyFrame(benchmark::State& state) { RunScene(state, nullptr); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();

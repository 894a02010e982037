// The whole-frame measuring loop of the frame benches.
#include "SceneFrames.h"

#include <algorithm>
#include <chrono>
#include <memory>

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
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/window/Window.h"
#include "ui/icons/UiIconSheet.h"

namespace lf::bench {

// Runs a scene frame by frame in a hidden window and turns the frame times into benchmark
// counters. RunScene takes the shared window, gets the empty scene's median as a baseline, then
// has MeasureScene build a fresh runtime, set up the scene and time its frames. The window is
// opened on the first call and kept for the process; a failed opening leaves null, which is not
// retried and makes RunScene skip.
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

// On a setup error the run comes back with the error set and no times, so callers must check for
// that before reading figures.
SceneRun MeasureScene(Window& window, const SceneSetup& setup, int frames, const FrameHook& beforeFrame) {
  SceneRun run;
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  MemoryStore store;
  Resources resources(LANTERNFALL_CONTENT_DIR);
  TextService text(FontOptions::Default(resources.root()));
  InputState input;
  UiScreen screen;
  screen.size = glm::vec2(window.drawableSize());
  screen.dpi = UiScreen::DEFAULT_DPI;
  // Declared after the store, resources, text, input and screen it is given, so those locals
  // outlive it. The inner block ends the scenes and UI objects built on the runtime while it still
  // exists.
  auto runtime = std::make_unique<Runtime>(store, resources, registry, 1);
  {
    PhysicsScene physics(*runtime);
    NavigationScene navigation(*runtime);
    RenderScene render(*runtime, window.renderer());
    runtime->SetService<TextService>(&text);
    runtime->SetService<InputState>(&input);
    runtime->SetService<UiScreen>(&screen);
    UiEventSystem events(*runtime);
    UiRenderer ui(*runtime, render);
    UiSpriteAtlas sprites;
    const TextureHandle iconSheet = InstallIcons(window.renderer(), sprites);
    runtime->SetService<UiSpriteAtlas>(&sprites);
    if (setup) {
      run.error = setup(*runtime);
    } else {
      runtime->scene().CreateNode("Camera")->AddComponent<CameraComponent>();  // clears the screen, draws nothing
    }
    if (!run.error.empty()) {
      runtime->Shutdown();
      if (iconSheet) window.renderer().DestroyTexture(iconSheet);
      return run;
    }
    const auto frame = [&] {
      // The hook runs inside the timed span, so its cost counts towards the frame.
      if (beforeFrame) beforeFrame(*runtime);
      runtime->Frame(1.0f / 60.0f);
      render.Render(window.drawableSize());
      window.Swap();
      window.glRenderer().WaitForFrames();  // the frame counts once the renderer has finished it
    };
    // Thirty untimed frames let first-use work settle before measuring starts.
    for (int warm = 0; warm < 30; ++warm) frame();
    run.times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      run.times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The scene goes before the services its components use.
    runtime->Shutdown();
    if (iconSheet) window.renderer().DestroyTexture(iconSheet);
  }
  runtime.reset();
  return run;
}

// Measured once, on the first call, and reused afterwards; 0 means that no times were recorded.
double EmptyMedianMs(Window& window) {
  static const double median = [&] {
    SceneRun run = MeasureScene(window, {}, 200);
    if (run.times.empty()) return 0.0;
    std::sort(run.times.begin(), run.times.end());
    return run.times[run.times.size() / 2];
  }();
  return median;
}

void RunScene(benchmark::State& state, const SceneSetup& setup, const FrameHook& beforeFrame) {
  Window* window = BenchWindow();
  if (!window) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  // Taken before the render scale is set, so the first measurement of the baseline does not use
  // this benchmark's scale.
  const double emptyMs = EmptyMedianMs(*window);
  // The second argument is a percentage: 50 gives a scale of 0.5.
  const float scale = static_cast<float>(state.range(1)) / 100.0f;
  window->glRenderer().SetRenderScale(scale);
  SceneRun run;
  for (auto _ : state) {
    // The whole measured run is one iteration: the scene's frames follow one another.
    run = MeasureScene(*window, setup, static_cast<int>(state.range(0)), beforeFrame);
  }
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  // The window is shared with later benchmarks, so the scale is put back to full.
  window->glRenderer().SetRenderScale(1.0f);
  if (run.times.empty()) return;
  std::sort(run.times.begin(), run.times.end());
  // Picks from the sorted times by share, capped at the last index: with 300 frames, 0.5 reads
  // index 150 and 0.99 reads index 297.
  const auto at = [&](double share) {
    return run.times[std::min(run.times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(run.times.size())))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["empty_ms"] = emptyMs;
  // Left out when the baseline is 0, which avoids a division by zero.
  if (emptyMs > 0.0) state.counters["x_empty"] = at(0.5) / emptyMs;
}

}  // namespace lf::bench

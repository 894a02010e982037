// The Arena drawn through an offscreen OpenGL window after a few seconds of fighting, saved as a
// PNG for people to look at and checked for real content (skipped without an OpenGL 3.3 context).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "dev/arena/ArenaController.h"
#include "platform/colliders/PhysicsScene.h"
#include "platform/input/InputState.h"
#include "platform/nav_agents/NavigationScene.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/window/Window.h"
#include "presentation/effects/HitEffect.h"
#include "support/TestSupport.h"
#include "units/registration/UnitComponents.h"

namespace lf {
namespace {

TEST(ArenaScreenshotTest, TheFightIsDrawn) {
  // Holding the video subsystem keeps Mesa loaded until exit, so its per-context leak is named.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  WindowConfig config;
  config.title = "Lanternfall arena test";
  config.size = {960, 540};
  config.hidden = true;
  config.vsync = false;
  config.highDpi = false;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(config, error);
  if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

  ComponentRegistry registry;
  RegisterGameComponents(registry);
  RegisterUnitComponents(registry);
  RegisterEffectComponents(registry);
  RegisterArenaComponents(registry);
  MemoryStore store;
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  InputState input;
  {
    Runtime runtime(store, resources, registry, 11);
    PhysicsScene physics(runtime);
    NavigationScene navigation(runtime);
    RenderScene render(runtime, window->renderer());
    runtime.SetService<TextService>(&text);
    runtime.SetService<InputState>(&input);
    ASSERT_TRUE(runtime.LoadSceneNow("Arena"));
    for (int i = 0; i < 330; ++i) {
      runtime.Frame(1.0f / 60.0f);
      render.Render(window->drawableSize());
      input.NextFrame();
    }
    const Image image = window->renderer().ReadPixels();
    const std::filesystem::path file = std::filesystem::path(LF_TEST_OUTPUT_DIR) / "arena.png";
    EXPECT_TRUE(WritePng(file, image));
    // A lit room with fighters in two colours is far from a flat picture.
    double sum = 0.0, squares = 0.0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto pixel = image.At(x, y);
        const double value = 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b;
        sum += value;
        squares += value * value;
      }
    }
    const double count = static_cast<double>(image.width) * image.height;
    const double mean = sum / count;
    EXPECT_GT(std::sqrt(squares / count - mean * mean), 10.0);
    runtime.Shutdown();
  }
}

}  // namespace
}  // namespace lf

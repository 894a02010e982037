// The shattering crate, the teleport flash and the shimmering water drawn through an offscreen
// OpenGL window at a few moments, saved as PNG files for people to look at (skipped without an
// OpenGL 3.3 context). Checked only for being drawn: the behaviour is checked headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/window/Window.h"
#include "presentation/effects/Effect.h"
#include "presentation/fx/TeleportEffect.h"
#include "presentation/fx/WaterEffect.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Draws one small scene through a hidden OpenGL window and saves it at four moments. Box makes
// each solid thing in it: a mesh node stretched to a size and tinted with a colour. The test then
// runs 141 frames of 1/60 s, starting the shatter at frame 2 and the flash at frame 60, and each
// pass steps the runtime before rendering, so a picture shows the state that frame ended in. Only
// the PNG writing and the flash's first callback are checked, not how the pictures look.
Node* Box(Runtime& runtime, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
  Node* node = runtime.scene().CreateNode(name);
  node->SetPosition(position);
  node->SetLocalScale(size);
  node->AddComponent<MeshRenderer>()->material.color = color;
  return node;
}

TEST(FxScreenshotTest, ShatterFlashAndWaterAreDrawn) {
  // SDL counts its users of the video subsystem and of the GL library. This extra pair, taken once
  // per process and not given back here, keeps the driver loaded after the window closes.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  WindowConfig config;
  config.title = "Lanternfall effects test";
  config.size = {960, 540};
  config.hidden = true;
  config.vsync = false;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(config, error);
  if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  MemoryStore store;
  Runtime runtime(store, resources, registry, 5);
  {
    // The inner block makes render end before the runtime and the window it was built on, with the
    // runtime's Shutdown already done.
    RenderScene render(runtime, window->renderer());
    Node* camera = runtime.scene().CreateNode("Camera");
    camera->SetPosition({0, 4.5f, -6.5f});
    camera->LookAt({0, 0.3f, 0});
    auto* lens = camera->AddComponent<CameraComponent>();
    lens->camera.clearColor = {0.05f, 0.06f, 0.08f, 1};
    Node* ambient = runtime.scene().CreateNode("Ambient");
    auto* light = ambient->AddComponent<LightComponent>();
    light->type = LightType::Ambient;
    light->color = {0.45f, 0.42f, 0.4f};
    Node* sun = runtime.scene().CreateNode("Sun");
    sun->LookAt({0.4f, -1, 0.6f});
    auto* sunLight = sun->AddComponent<LightComponent>();
    sunLight->type = LightType::Directional;
    sunLight->intensity = 0.6f;
    Box(runtime, "Floor", {0, -0.1f, 0}, {10, 0.2f, 8}, {0.45f, 0.36f, 0.26f, 1});
    Node* water = Box(runtime, "Water", {2.4f, -0.05f, 1.2f}, {3, 0.2f, 3}, {0.15f, 0.35f, 0.55f, 1});
    water->AddComponent<WaterEffect>();

    struct Moment {
      int frame;
      const char* file;
    };
    // Must stay sorted by frame, as the loop waits for one entry at a time. Frame 8 comes 7 steps
    // (about 0.12 s) into the shatter and frame 70 comes 11 steps (about 0.18 s) into the flash.
    const Moment moments[] = {{8, "fx_shatter_start.png"}, {30, "fx_shatter_flight.png"}, {70, "fx_flash_open.png"},
                              {140, "fx_landed_flash_fading.png"}};
    int opened = -1;
    std::size_t next = 0;
    for (int frame = 0; frame <= 140; ++frame) {
      if (frame == 2) ASSERT_NE(Effect::Instantiate(runtime, "FxCrateWoodenShatter", {-1.2f, 0, 0}, {1, 0, 0, 0}), nullptr);
      if (frame == 60) {
        auto* flash = Effect::Instantiate<TeleportEffect>(runtime, "FxTeleportFlash", {0.6f, 0, -1.2f}, {1, 0, 0, 0});
        ASSERT_NE(flash, nullptr);
        // frame is copied when Init is called, so opened becomes 60 whenever the callback runs.
        // The check at the end shows that it ran, not when.
        flash->Init([&opened, frame] { opened = frame; }, nullptr);
      }
      runtime.Frame(1.0f / 60.0f);
      render.Render(window->drawableSize());
      if (next < std::size(moments) && moments[next].frame == frame) {
        EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / moments[next].file, window->renderer().ReadPixels()));
        ++next;
      }
    }
    EXPECT_EQ(opened, 60);
    runtime.Shutdown();
  }
}

}  // namespace
}  // namespace lf

// The RoomPreview scene on the null back ends, and rendered offscreen into a picture for people to
// look at (skipped when no OpenGL 3.3 context can be had).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "dev/roompreview/RoomPreviewController.h"
#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render_gl/PngFile.h"
#include "platform/window/Window.h"

namespace lf {
namespace {

TEST(RoomPreview, ShowsTheSceneFilesRoomAndCyclesWithTheKeys) {
  test::RoomTestRuntime runtime;
  LogCapture log;
  ASSERT_TRUE(runtime.runtime().LoadSceneNow("RoomPreview"));
  runtime.Run(3);
  auto* controller = runtime.runtime().FindComponent<RoomPreviewController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->room(), nullptr);
  EXPECT_EQ(controller->room()->node().name(), "CavesRoom15");
  EXPECT_EQ(controller->room()->mask(), 15);
  EXPECT_NE(runtime.navigation().navMesh(), nullptr);
  runtime.render().Render({1280, 720});
  EXPECT_GT(runtime.renderer().lastFrame().meshes.size(), 40u);

  runtime.input().SetKey(Key::N, true);
  runtime.Run(1);
  runtime.input().SetKey(Key::N, false);
  runtime.Run(2);
  EXPECT_EQ(controller->room()->node().name(), "CavesStartD") << "the next template by name";
  // Only the shown room is left once the old one's destruction has run.
  int rooms = 0;
  for (Node* root : runtime.scene().Roots()) rooms += root->GetComponent<Room>() != nullptr;
  EXPECT_EQ(rooms, 1);
  controller->Cycle(-1);
  runtime.Run(1);
  EXPECT_EQ(controller->room()->node().name(), "CavesRoom15");
  for (const auto& line : log.lines()) EXPECT_TRUE(line.level != LogLevel::Error) << "[" << line.text << "]";
}

// Renders templates of each look; the pictures land next to the test binary.
TEST(RoomPreview, RoomsRenderOffscreenAsRooms) {
  // Mesa leaks a little per OpenGL context (suppressed); holding the video subsystem and the GL
  // library to the end of the run keeps the driver loaded, so the leak checker can name it.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  WindowConfig config;
  config.size = {960, 640};
  config.hidden = true;
  config.vsync = false;
  config.highDpi = false;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(config, error);
  if (!window) GTEST_SKIP() << "No OpenGL 3.3 window: " << error;
  {
    test::RoomTestRuntime runtime;
    RenderScene render(runtime.runtime(), window->renderer());
    ASSERT_TRUE(runtime.runtime().LoadSceneNow("RoomPreview"));
    runtime.Run(2);
    auto* controller = runtime.runtime().FindComponent<RoomPreviewController>();
    ASSERT_NE(controller, nullptr);
    for (const char* name : {"CavesRoom15", "CavesBossU", "TempleLeverQuest", "DungeonRoom09", "CavesLavaQuest"}) {
      ASSERT_TRUE(controller->Show(name)) << name;
      runtime.Run(20);
      render.Render(window->drawableSize());
      const Image image = window->renderer().ReadPixels();
      window->Swap();
      ASSERT_GT(image.width, 0);
      // A room fills the picture with light and shade, not one flat colour.
      double sum = 0.0, squares = 0.0;
      for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
          const glm::u8vec4 p = image.At(x, y);
          const double l = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
          sum += l;
          squares += l * l;
        }
      }
      const double n = (image.width / 4.0) * (image.height / 4.0);
      const double mean = sum / n;
      EXPECT_GT(mean, 20.0) << name;
      EXPECT_GT(std::sqrt(std::max(0.0, squares / n - mean * mean)), 10.0) << name;
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / (std::string(name) + ".png"), image));
    }
    runtime.runtime().Shutdown();
  }
}

}  // namespace
}  // namespace lf

// The pause and defeat screens drawn through an offscreen OpenGL window, in English and Russian
// and at 16:9, 4:3 and 21:9, saved as PNG files for people to look at (skipped without an
// OpenGL 3.3 context). Checked only for being drawn at all: the layout is checked headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "core/localization/Localizator.h"
#include "platform/input/InputState.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiText.h"
#include "platform/window/Window.h"
#include "support/HiddenWindow.h"
#include "support/TestSupport.h"
#include "ui/framework/UINavigationController.h"
#include "ui/screens/UIDefeatScreen.h"
#include "ui/screens/UIPauseScreen.h"

namespace lf {
namespace {

struct Shot {
  const char* file;
  const char* screen;  // "pause" or "defeat"
  int language;
  glm::ivec2 size;
};

// A stand-in for the game behind the screen: a floor-coloured backdrop with a caption.
Node* Backdrop(Runtime& runtime) {
  Scene& scene = runtime.scene();
  Node* root = scene.CreateNode("Backdrop");
  root->AddComponent<UiCanvas>();
  Node* floor = scene.CreateNode("Floor", root);
  floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  floor->AddComponent<UiImage>()->color = {0.33f, 0.27f, 0.2f, 1.0f};
  Node* caption = scene.CreateNode("Caption", root);
  caption->AddComponent<UiRect>()->layout = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 60}};
  auto* text = caption->AddComponent<UiText>();
  text->text = "Caves - Floor 3";
  text->fontSize = 32;
  return root;
}

TEST(ScreensScreenshotTest, PauseAndDefeatAreDrawn) {
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  const Shot shots[] = {
      {"pause_en.png", "pause", 0, {1280, 720}},   {"pause_ru.png", "pause", 1, {1280, 720}},
      {"defeat_en.png", "defeat", 0, {1280, 720}}, {"defeat_ru.png", "defeat", 1, {1280, 720}},
      {"pause_ru_4x3.png", "pause", 1, {1024, 768}}, {"defeat_ru_21x9.png", "defeat", 1, {1680, 720}},
  };
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    std::string error;
    std::unique_ptr<Window> window = test::OpenHiddenWindow(shot.size, error);
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

    MemoryStore store;
    store.SetInt(Localizator::LANGUAGE_KEY, shot.language);
    InputState input;
    UiScreen screen;
    screen.size = glm::vec2(window->drawableSize());
    screen.dpi = 120.0f;
    Runtime runtime(store, resources, registry, 3);
    {
      RenderScene render(runtime, window->renderer());
      UiRenderer ui(runtime, render);
      runtime.SetService<TextService>(&text);
      runtime.SetService<InputState>(&input);
      runtime.SetService<UiScreen>(&screen);
      Node* backdrop = Backdrop(runtime);
      auto* navigation = runtime.scene().CreateNode("Navigation")->AddComponent<UINavigationController>();
      (void)backdrop;
      Node* pauseNode = runtime.Instantiate("UIPauseScreen");
      Node* defeatNode = runtime.Instantiate("UIDefeatScreen");
      ASSERT_NE(pauseNode, nullptr);
      ASSERT_NE(defeatNode, nullptr);
      if (std::string(shot.screen) == "pause") {
        pauseNode->GetComponent<UIPauseScreen>()->Show();
        // The keyboard focus on the first button, as after one arrow key.
        input.SetKey(Key::Down, true);
      } else {
        defeatNode->GetComponent<UIDefeatScreen>()->Show([] {});
      }
      EXPECT_EQ(navigation->stack().size(), 1u);
      for (int i = 0; i < 90; ++i) {
        runtime.Frame(1.0f / 60.0f);
        render.Render(window->drawableSize());
        input.NextFrame();
        input.SetKey(Key::Down, false);
      }
      const Image image = window->renderer().ReadPixels();
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / shot.file, image));
      // The dim darkens the backdrop; the panel's light text stands out somewhere in the middle.
      int bright = 0;
      for (int y = image.height / 4; y < image.height * 3 / 4; ++y) {
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
          const auto pixel = image.At(x, y);
          if (pixel.r > 200 && pixel.g > 180) ++bright;
        }
      }
      EXPECT_GT(bright, 50);
      runtime.Shutdown();
    }
  }
}

}  // namespace
}  // namespace lf

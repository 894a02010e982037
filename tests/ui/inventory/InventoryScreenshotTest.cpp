// The inventory (the hero's values; an unworn sword compared with the worn one) and the
// stats-points screen drawn through an offscreen OpenGL window over a sample backpack with real
// item pictures, in English and Russian, at 16:9, 4:3 and 21:9 and at phones' densities (the
// smallest canvas too), saved as PNG files for people to look at (skipped without an OpenGL 3.3
// context). Checked only for being drawn at all: the layout is checked headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "core/localization/Localizator.h"
#include "loot/world/WorldItems.h"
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
#include "platform/window/Window.h"
#include "presentation/preview/ItemRenderer.h"
#include "support/HiddenWindow.h"
#include "support/TestSupport.h"
#include "ui/framework/UINavigationController.h"
#include "ui/inventory/SampleInventory.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIStatsPointsScreen.h"

namespace lf {
namespace {

// Opens a hidden window for each row of a table, builds a fresh runtime and scene on it, runs
// sixty frames and writes the pixels to a PNG file. The registry, resources and text service are
// made once and shared, while the store, input, screen and runtime are new for each shot, so
// language and density do not carry over. The view decides which screen is instantiated and
// whether an item is selected in it. A shot passes when its file is written and the middle of the
// picture holds enough bright pixels.
enum class View { Hero, Compared, Stats };

// Size is in pixels and dpi is set by hand, independent of the real monitor. The same 1280x720 is
// about 10.7 by 6 inches at 120 dpi but only 4 by 2.25 at 320, which is how one window size yields
// both a desktop and a small phone.
struct Shot {
  const char* file;
  View view;
  int language;
  glm::ivec2 size;
  float dpi;
};

// An opaque brown picture on a canvas of its own. Its red is 0.33, well under the 200 of 255 that
// the brightness check asks for, so the backdrop cannot make a shot pass by itself.
Node* Backdrop(Runtime& runtime) {
  Node* root = runtime.scene().CreateNode("Backdrop");
  root->AddComponent<UiCanvas>();
  Node* floor = runtime.scene().CreateNode("Floor", root);
  floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  floor->AddComponent<UiImage>()->color = {0.33f, 0.27f, 0.2f, 1.0f};
  return root;
}

TEST(InventoryScreenshotTest, InventoryAndStatsPointsAreDrawn) {
  // SDL counts loads of the GL library, so this one extra load keeps the driver in memory while
  // windows open and close from shot to shot. Being static, it runs once. A failure is not checked
  // here; it shows up below as a window that cannot be opened.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  const Shot shots[] = {
      {"inventory_en.png", View::Hero, 0, {1280, 720}, 120},
      {"inventory_ru.png", View::Hero, 1, {1280, 720}, 120},
      {"inventory_compared_en.png", View::Compared, 0, {1280, 720}, 120},
      {"inventory_compared_ru.png", View::Compared, 1, {1280, 720}, 120},
      {"inventory_compared_ru_4x3.png", View::Compared, 1, {1024, 768}, 110},
      {"inventory_en_21x9.png", View::Hero, 0, {1680, 720}, 120},
      {"inventory_compared_en_phone.png", View::Compared, 0, {2400, 1080}, 400},
      // The smallest canvas (640 × 360 units): the compact layout, the grid and the item over it.
      {"inventory_en_small_phone.png", View::Hero, 0, {1280, 720}, 320},
      {"inventory_compared_en_small_phone.png", View::Compared, 0, {1280, 720}, 320},
      {"inventory_compared_ru_small_phone.png", View::Compared, 1, {1280, 720}, 320},
      {"stats_ru_small_phone.png", View::Stats, 1, {1280, 720}, 320},
      {"stats_en.png", View::Stats, 0, {1280, 720}, 120},
      {"stats_ru.png", View::Stats, 1, {1280, 720}, 120},
      {"stats_ru_phone.png", View::Stats, 1, {2400, 1080}, 400},
  };
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    std::string error;
    std::unique_ptr<Window> window = test::OpenHiddenWindow(shot.size, error);
    // GTEST_SKIP returns from the whole test, so the first window that fails to open also ends the
    // remaining shots.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

    MemoryStore store;
    // The language is stored before the runtime is built on this store, so the screens are created
    // in it.
    store.SetInt(Localizator::LANGUAGE_KEY, shot.language);
    InputState input;
    UiScreen screen;
    // Taken from the window and not from the shot, because the drawable size in pixels can differ
    // from the size requested.
    screen.size = glm::vec2(window->drawableSize());
    screen.dpi = shot.dpi;
    Runtime runtime(store, resources, registry, 3);
    {
      // Both renderers hold on to the runtime, so they live in an inner scope that ends before it
      // is destroyed. Within the scope the UI renderer goes first, ahead of the scene renderer it
      // was given.
      RenderScene render(runtime, window->renderer());
      UiRenderer ui(runtime, render);
      // The services are passed as pointers to locals declared before the runtime, so they outlive
      // it. They are set before the first node is created.
      runtime.SetService<TextService>(&text);
      runtime.SetService<InputState>(&input);
      runtime.SetService<UiScreen>(&screen);
      Backdrop(runtime);
      runtime.scene().CreateNode("Navigation")->AddComponent<UINavigationController>();
      const WorldItems* items = WorldItems::Find(runtime);
      ASSERT_NE(items, nullptr);
      SampleInventory sample(runtime, items->catalogue(), ItemRenderer::Find(runtime));
      if (shot.view == View::Stats) {
        Node* node = runtime.Instantiate("UIStatsPointsScreen");
        ASSERT_NE(node, nullptr);
        auto* stats = node->GetComponent<UIStatsPointsScreen>();
        stats->Show(sample);
        // Two points go to the first row, so the picture shows a changed value beside untouched
        // ones.
        stats->AddPoint(0);
        stats->AddPoint(0);
      } else {
        Node* node = runtime.Instantiate("UIInventoryScreen");
        ASSERT_NE(node, nullptr);
        auto* inventory = node->GetComponent<UIInventoryScreen>();
        inventory->Show(sample);
        // The unworn great sword against the worn sword.
        if (shot.view == View::Compared) inventory->SelectSlot(4);
      }
      // Sixty steps of 1/60 make one simulated second, however long the drawing really takes. Only
      // the last frame is read back.
      for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0f / 60.0f);
        render.Render(window->drawableSize());
        input.NextFrame();
      }
      const Image image = window->renderer().ReadPixels();
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / shot.file, image));
      int bright = 0;
      // Counts over the middle half of each side: for 1280x720 that is x 320 to 959 and y 180 to
      // 539, or 230,400 pixels, of which more than 50 must be bright. Blue is ignored, so
      // yellowish tones count as well as white.
      for (int y = image.height / 4; y < image.height * 3 / 4; ++y) {
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
          const auto pixel = image.At(x, y);
          if (pixel.r > 200 && pixel.g > 180) ++bright;
        }
      }
      EXPECT_GT(bright, 50);
      // Shut down while the renderers and the window still exist; they are destroyed only after
      // this.
      runtime.Shutdown();
    }
  }
}

}  // namespace
}  // namespace lf

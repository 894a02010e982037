// The heads-up display drawn through an offscreen OpenGL window with its icons, on a desktop
// window, a phone with a notch and a 4:3 monitor, in English and Russian, with and without key
// hints, saved as PNG files for people to look at (skipped without an OpenGL 3.3 context).
// Checked only for being drawn at all: the layout is checked headless.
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
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/window/Window.h"
#include "support/HiddenWindow.h"
#include "support/TestSupport.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIKeyHints.h"
#include "ui/icons/UiIconSheet.h"

namespace lf {
namespace {

// Draws the HUD into a hidden OpenGL window for each entry of a shot list and writes one PNG per
// entry. Every pass builds its own window, store, input, screen and runtime, while the component
// registry, resources and text service are shared. Fill puts sample values on the display, the key
// hints are pinned to the shot's device, and the pixels are read back after sixty frames. Once the
// template has loaded, the checks cover only the file being written and enough light pixels in one
// corner.
struct Shot {
  const char* file;
  int language;
  glm::ivec2 size;
  float dpi;
  ScreenRect safeArea;
  InputDevice device;
};

void Fill(UIHudScreen& hud, Runtime& runtime) {
  // Index 3 belongs to the title of level 4, since captions count floors from one.
  hud.UpdateFloor(Localizator::GetTextByTag(runtime, "level4.title"), 3);
  hud.SetHealthRate(0.22f);
  hud.SetEnergyRate(0.64f);
  hud.SetCoins(1234);
  // Short of full charge, so the picture shows the skill button locked and its cooldown partly
  // filled.
  hud.SetSkillButton(true, 0.62f);
  hud.SetUseButton(4);
  hud.SetStatsPointsButton(true, false);
  hud.SetQuickSlot(0, true, 3);
  hud.SetQuickSlot(1, true, 1);
  hud.SetScenarioPanel(true, 0.4f);
  // One value for each of the template's four equipment items, spread from 0.1 to 1.0.
  const float wear[] = {0.1f, 0.6f, 0.8f, 1.0f};
  hud.UpdateEquipmentConditions(wear);
  // Sixty seconds outlasts the one second of frames drawn, so the speech is still up in the
  // picture.
  hud.ShowSpeech(Localizator::GetTextByTag(runtime, "defeat.description"), 60.0f);
}

TEST(HudScreenshotTest, TheDisplayIsDrawn) {
  // Static, so it runs once per process. SDL counts these calls and nothing here undoes them,
  // which keeps the video driver and the OpenGL library loaded while one shot's window closes and
  // the next opens. A failure is not checked here; it shows up as a window that does not open.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  const Shot shots[] = {
      {"hud_en_720p.png", 0, {1280, 720}, 96, {}, InputDevice::Touch},
      {"hud_en_720p_keys.png", 0, {1280, 720}, 96, {}, InputDevice::KeyboardMouse},
      {"hud_ru_phone.png", 1, {2400, 1080}, 400, {100, 0, 2200, 1040}, InputDevice::Touch},
      {"hud_ru_phone_pad.png", 1, {2400, 1080}, 400, {}, InputDevice::Gamepad},
      {"hud_ru_4x3_keys.png", 1, {1024, 768}, 96, {}, InputDevice::KeyboardMouse},
      {"hud_en_small_phone.png", 0, {1280, 720}, 320, {}, InputDevice::Touch},
  };
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    std::string error;
    std::unique_ptr<Window> window = test::OpenHiddenWindow(shot.size, error);
    // Skipping returns from the whole test, so no later shots are tried.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

    MemoryStore store;
    store.SetInt(Localizator::LANGUAGE_KEY, shot.language);
    InputState input;
    UiScreen screen;
    // Taken from the window and not from the shot, because the drawable size can differ from the
    // size asked for, and Render is given the drawable size too.
    screen.size = glm::vec2(window->drawableSize());
    screen.dpi = shot.dpi;
    screen.safeArea = shot.safeArea;
    UiSpriteAtlas atlas;
    Runtime runtime(store, resources, registry, 3);
    {
      // The inner block destroys ui, then render, before the runtime they refer to; the window is
      // declared earlier and outlives them all.
      RenderScene render(runtime, window->renderer());
      UiRenderer ui(runtime, render);
      InstallIcons(window->renderer(), atlas);
      runtime.SetService<UiSpriteAtlas>(&atlas);
      runtime.SetService<TextService>(&text);
      runtime.SetService<InputState>(&input);
      runtime.SetService<UiScreen>(&screen);
      Scene& scene = runtime.scene();
      Node* backdrop = scene.CreateNode("Backdrop");
      backdrop->AddComponent<UiCanvas>()->sortOrder = -10;
      Node* floor = scene.CreateNode("Floor", backdrop);
      floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
      // The brightest channel is 0.33, far below the threshold used for light pixels, which keeps
      // the backdrop out of that count.
      floor->AddComponent<UiImage>()->color = {0.33f, 0.27f, 0.2f, 1.0f};
      scene.CreateNode("Navigation")->AddComponent<UINavigationController>();
      Node* hudNode = runtime.Instantiate("UIHud");
      ASSERT_NE(hudNode, nullptr);
      auto* hud = hudNode->GetComponent<UIHudScreen>();
      ASSERT_NE(hud, nullptr);
      hud->Show();
      Fill(*hud, runtime);
      // Switched off first, otherwise the input state, which receives no events here, could
      // replace the device set on the next line.
      hud->keyHints->followInput = false;
      hud->keyHints->SetDevice(shot.device);
      // One second of frames, enough for the appear animation to end before the picture is taken.
      for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0f / 60.0f);
        render.Render(window->drawableSize());
        input.NextFrame();
      }
      const Image image = window->renderer().ReadPixels();
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / shot.file, image));
      // The icons are drawn: light pixels in the attack button's corner of the screen.
      int light = 0;
      // The last quarter of rows and columns: at 1280x720 that is x from 960 and y from 540, an
      // area of 320 by 180 pixels.
      for (int y = image.height * 3 / 4; y < image.height; ++y) {
        for (int x = image.width * 3 / 4; x < image.width; ++x) {
          const auto pixel = image.At(x, y);
          // Blue has a slightly lower limit, so a warm white still counts.
          if (pixel.r > 200 && pixel.g > 200 && pixel.b > 190) ++light;
        }
      }
      EXPECT_GT(light, 20);
      // Shut down while the renderer, the atlas and the other services registered by pointer still
      // exist.
      runtime.Shutdown();
    }
  }
}

}  // namespace
}  // namespace lf

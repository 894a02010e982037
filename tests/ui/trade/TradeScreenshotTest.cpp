// The trade screen (the stock with a piece compared with the worn one, and the backpack) and the
// repair screen (a worn, worn-down piece) drawn through an offscreen OpenGL window with real item
// pictures, in English and Russian, at 16:9 and on a phone, saved as PNG files for people to look
// at (skipped without an OpenGL 3.3 context). Checked only for being drawn at all: the layout is
// checked headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "core/localization/Localizator.h"
#include "hero/inventory/HeroInventoryController.h"
#include "hero/stats/HeroStatsController.h"
#include "loot/world/WorldItems.h"
#include "platform/input/InputState.h"
#include "platform/random/Random.h"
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
#include "trade/TradeFixture.h"
#include "trade/TraderConfig.h"
#include "trade/TraderStock.h"
#include "ui/framework/UINavigationController.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {
namespace {

// Each shot opens its own hidden window and builds a fresh runtime, hero and stock. It then shows
// one screen, runs a second of frames, saves the pixels as a PNG and counts the bright ones in the
// middle. The component registry, the resources and the text service are made once and shared by
// the shots. Teardown order matters within a shot: the runtime is shut down first, while the hero,
// stock and renderers that its screens use still exist.
enum class View { Stock, Backpack, Repair };

// One row of the table below. The language is the number saved under the localizer's key, 0 for
// the English pictures and 1 for the Russian ones. The dpi is handed to the interface along with
// the size, which is how a phone differs from a large window.
struct Shot {
  const char* file;
  View view;
  int language;
  glm::ivec2 size;
  float dpi;
};

// A plain floor stretched over the whole canvas, to stand behind the screen. Its strongest channel
// is red at 0.33, far below the brightness test at the end, so the backdrop alone cannot make a
// shot pass.
Node* Backdrop(Runtime& runtime) {
  Node* root = runtime.scene().CreateNode("Backdrop");
  root->AddComponent<UiCanvas>();
  Node* floor = runtime.scene().CreateNode("Floor", root);
  floor->AddComponent<UiRect>()->layout = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  floor->AddComponent<UiImage>()->color = {0.33f, 0.27f, 0.2f, 1.0f};
  return root;
}

// A hero back from the third floor: a worn club and a worn-down tunic, a spare sword, supplies.
struct Hero {
  Hero(Runtime& runtime, const ItemsResources& catalogue)
      : progress{{{100, 3}, {250, 6}}} {
    // The stats come first because the inventory's Init takes them.
    stats.Init(data, catalogue.config(), progress);
    Runtime* r = &runtime;
    // The lambda copies the pointer, not a reference to this constructor's local, so it stays
    // usable after the constructor returns, for as long as the runtime lives.
    inventory.Init(data, catalogue, host, stats, random,
                   [r](std::string_view tag) { return Localizator::GetTextByTag(*r, tag); }, ItemRenderer::Find(runtime));
    // The order of these additions decides the cells: club 0, tunic 1, sword 2. The shots select
    // cells 1 and 2 by number, so a new item belongs at the end.
    const int club = data.inventory.AddItem("ItemClubWooden", 0.1f, R"({"strength":1,"dexterity":0,"vitality":0})", false);
    const int tunic = data.inventory.AddItem("ItemTunicCloth", 0.55f, "", false);
    data.inventory.AddItem("ItemSwordRusty", 0.3f, R"({"strength":2,"dexterity":1,"vitality":0})", false);
    data.inventory.AddItem("ItemPotionSmall", 0.0f, "", false);
    data.inventory.AddItem("ItemFoodBread", 0.0f, "", false);
    inventory.EquipItem(club);
    inventory.EquipItem(tunic);
    data.money = 240;
  }
  // The inventory is declared last and so is destroyed first, before the data, stats, host and
  // random source it was given.
  HeroProgressSystem progress;
  Data::Hero data;
  HeroStatsController stats;
  test::TradeTestHost host;
  Random random{3};
  HeroInventoryController inventory;
};

TEST(TradeScreenshotTest, TradeAndRepairAreDrawn) {
  // Being static, this runs once and keeps a hold on the OpenGL library until the process ends, so
  // closing one shot's window does not unload the driver before the next opens. A failure is not
  // reported here; opening the window decides whether the test is skipped.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  const Shot shots[] = {
      {"trade_stock_en.png", View::Stock, 0, {1280, 720}, 120},
      {"trade_stock_ru.png", View::Stock, 1, {1280, 720}, 120},
      {"trade_backpack_en.png", View::Backpack, 0, {1280, 720}, 120},
      {"trade_backpack_ru.png", View::Backpack, 1, {1280, 720}, 120},
      {"repair_en.png", View::Repair, 0, {1280, 720}, 120},
      {"repair_ru.png", View::Repair, 1, {1280, 720}, 120},
      {"trade_stock_en_4x3.png", View::Stock, 0, {1024, 768}, 110},
      {"trade_stock_ru_21x9.png", View::Stock, 1, {1680, 720}, 120},
      {"trade_stock_en_phone.png", View::Stock, 0, {2400, 1080}, 400},
      {"trade_backpack_ru_phone.png", View::Backpack, 1, {2400, 1080}, 400},
      {"repair_ru_phone.png", View::Repair, 1, {2400, 1080}, 400},
      {"repair_en_phone.png", View::Repair, 0, {2400, 1080}, 400},
  };
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    std::string error;
    std::unique_ptr<Window> window = test::OpenHiddenWindow(shot.size, error);
    // The skip leaves the whole test, not just this shot.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

    MemoryStore store;
    // The language is stored before the runtime exists, so no text can be looked up in the wrong
    // one.
    store.SetInt(Localizator::LANGUAGE_KEY, shot.language);
    InputState input;
    UiScreen screen;
    // The size comes from the window's drawable area, which can differ from the size asked for.
    screen.size = glm::vec2(window->drawableSize());
    screen.dpi = shot.dpi;
    Runtime runtime(store, resources, registry, 3);
    {
      // The inner block makes the renderers, the hero and the stock go away before the runtime
      // they refer to.
      RenderScene render(runtime, window->renderer());
      UiRenderer ui(runtime, render);
      // The services are pointers to locals that outlive the runtime. They are set before the
      // first node is created, so components can find them from the start.
      runtime.SetService<TextService>(&text);
      runtime.SetService<InputState>(&input);
      runtime.SetService<UiScreen>(&screen);
      Backdrop(runtime);
      runtime.scene().CreateNode("Navigation")->AddComponent<UINavigationController>();
      const WorldItems* items = WorldItems::Find(runtime);
      ASSERT_NE(items, nullptr);
      ASSERT_NE(items->catalogue(), nullptr);
      Hero hero(runtime, *items->catalogue());
      JsonErrors errors;
      const std::shared_ptr<const TraderConfig> config = resources.Load<TraderConfig>(TraderConfig::PATH, errors);
      ASSERT_NE(config, nullptr) << errors.First();
      Runtime* r = &runtime;
      TraderStock stock(*items->catalogue(), [r](std::string_view tag) { return Localizator::GetTextByTag(*r, tag); },
                        ItemRenderer::Find(runtime));
      stock.SetInventory(config->GetInventory(3, items->catalogue()->config()));
      if (shot.view == View::Repair) {
        Node* node = runtime.Instantiate("UIRepairScreen");
        ASSERT_NE(node, nullptr);
        auto* repair = node->GetComponent<UIRepairScreen>();
        repair->Show(hero.inventory);
        repair->SelectSlot(1);  // the worn-down tunic
      } else {
        Node* node = runtime.Instantiate("UITradeScreen");
        ASSERT_NE(node, nullptr);
        auto* trade = node->GetComponent<UITradeScreen>();
        trade->Show(hero.inventory, stock);
        if (shot.view == View::Stock) {
          // An iron sword against the worn club.
          for (int i = 0; i < stock.GetItemsCount(); ++i) {
            const std::optional<ItemInfo> info = stock.DescribeItem(i);
            if (info && info->name == "ItemSwordIron") trade->SelectSlot(i);
          }
        } else {
          trade->SelectTab(UITradeScreen::SELL_TAB);
          trade->SelectSlot(2);  // the spare sword, against the club
        }
      }
      // Sixty steps of 1/60 make one second, enough for the screen to finish fading in before the
      // pixels are read.
      for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0f / 60.0f);
        render.Render(window->drawableSize());
        input.NextFrame();
      }
      const Image image = window->renderer().ReadPixels();
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / shot.file, image));
      int bright = 0;
      // Only the middle half in each direction is scanned: for 1280x720, rows 180 to 539 and
      // columns 320 to 959.
      for (int y = image.height / 4; y < image.height * 3 / 4; ++y) {
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
          const auto pixel = image.At(x, y);
          // Blue is ignored, so white and yellowish pixels both count.
          if (pixel.r > 200 && pixel.g > 180) ++bright;
        }
      }
      EXPECT_GT(bright, 50);
      // Shut down by hand while the hero and stock are still alive, because the screen was given
      // both and they are destroyed at the end of this block.
      runtime.Shutdown();
    }
  }
}

}  // namespace
}  // namespace lf

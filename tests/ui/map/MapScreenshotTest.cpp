// The mini map and the enlarged map of a generated last floor (with a teleport to a room no walk
// reached) drawn through an offscreen OpenGL window, in English and Russian and at 16:9, 4:3 and
// 21:9, saved as PNG files for people to look at (skipped without an OpenGL 3.3 context). Checked
// only for being drawn: the layout is checked headless.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "core/localization/Localizator.h"
#include "generation/level/DungeonLevelConfig.h"
#include "generation/level/LevelGenerator.h"
#include "level/minimap/MiniMapController.h"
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
#include "platform/ui/UiSpriteAtlas.h"
#include "platform/window/Window.h"
#include "support/HiddenWindow.h"
#include "support/TestSupport.h"
#include "ui/framework/UINavigationController.h"
#include "ui/map/UIMapScreen.h"

namespace lf {
namespace {

// Generates one partly walked floor and draws it once for each shot. The floor, the resources, the
// component registry and the text service are shared by the shots, while the window, store, input
// and runtime are made anew, so no language or open screen passes from one picture to the next. In
// each shot the services are set before the templates are instantiated, the map controller gets
// the floor and then the hero's place, and the frames run before the pixels are read.
struct Shot {
  const char* file;
  bool screen;  // the enlarged map, else the mini map over the game
  int language;
  glm::ivec2 size;
};

// The last floor with the rooms nearest the arrival visited (walked through their connections),
// and the hero carried to the farthest unvisited room.
Data::Level WalkedFloor(Resources& resources, glm::vec3& here) {
  JsonErrors errors;
  const auto config = resources.Load<DungeonLevelConfig>("Levels/Level15", errors);
  EXPECT_TRUE(config) << errors.First();
  // A failure here is only recorded; the empty level returned is what makes the test's own
  // assertion stop before any window is opened.
  if (!config) return {};
  // The fixed seed keeps the floor the same from run to run, so pictures from two runs can be
  // compared by eye.
  Random random(11);
  LevelGenerator generator;
  LevelGenerationResult result = generator.GenerateFloor(*config, 14, 15, random);
  EXPECT_TRUE(result.level) << result.error;
  if (!result.level) return {};
  Data::Level level = *result.level;
  const Data::Room* start = level.GetRoomByType(Data::Room::Type::Start);
  std::deque<int> queue{start ? start->id : 0};
  // Holds every room ever queued, not just the walked ones. A room reached through two doors is
  // inserted once, and the second attempt returns false and does not queue it again.
  std::set<int> seen{queue.front()};
  int walked = 0;
  int last = queue.front();
  // Breadth first, so rooms fewer connections away are walked earlier. It stops at 14 rooms, and
  // those still waiting in the queue stay unvisited.
  while (!queue.empty() && walked < 14) {
    Data::Room* room = level.GetRoomById(queue.front());
    queue.pop_front();
    room->visited = true;
    ++walked;
    for (const Data::Room::Connection& link : room->connections) {
      const Data::Room* next = level.GetRoomByCoordinate(link.coordinate);
      if (next && seen.insert(next->id).second) queue.push_back(next->id);
    }
  }
  // Each unvisited room overwrites the one before, so the choice is the last unvisited room in the
  // order of level.rooms. If the walk reached them all, the room it started from remains.
  for (const Data::Room& room : level.rooms) {
    if (!room.visited) last = room.id;
  }
  const Data::Room& target = *level.GetRoomById(last);
  // The grid's y becomes the world's z: a room at (3, 5) puts the hero at (3, 0, 5).
  here = {static_cast<float>(target.coordinate.x), 0.0f, static_cast<float>(target.coordinate.y)};
  return level;
}

TEST(MapScreenshotTest, TheMiniMapAndTheMapScreenAreDrawn) {
  // SDL counts these two calls, and nothing here undoes them, so the driver stays loaded while the
  // loop closes one window and opens the next. Being static, they run once. Their result is not
  // needed: without a driver no window opens and the test skips below.
  static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  const Shot shots[] = {
      {"minimap_en.png", false, 0, {1280, 720}},     {"minimap_ru.png", false, 1, {1280, 720}},
      {"mapscreen_en.png", true, 0, {1280, 720}},    {"mapscreen_ru.png", true, 1, {1280, 720}},
      {"mapscreen_ru_4x3.png", true, 1, {1024, 768}}, {"mapscreen_en_21x9.png", true, 0, {1680, 720}},
  };
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  Resources resources(test::ContentDir());
  TextService text(FontOptions::Default(resources.root()));
  glm::vec3 here(0.0f);
  Data::Level level = WalkedFloor(resources, here);
  ASSERT_FALSE(level.empty());
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    std::string error;
    std::unique_ptr<Window> window = test::OpenHiddenWindow(shot.size, error);
    // The skip returns from the whole test, so the shots after this one are not tried either.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;

    MemoryStore store;
    store.SetInt(Localizator::LANGUAGE_KEY, shot.language);
    InputState input;
    UiScreen screen;
    screen.size = glm::vec2(window->drawableSize());
    screen.dpi = 240.0f;  // a phone's density: the canvas is 480 units high
    Runtime runtime(store, resources, registry, 3);
    {
      RenderScene render(runtime, window->renderer());
      UiRenderer ui(runtime, render);
      runtime.SetService<TextService>(&text);
      runtime.SetService<InputState>(&input);
      runtime.SetService<UiScreen>(&screen);
      UiSpriteAtlas atlas;
      runtime.SetService<UiSpriteAtlas>(&atlas);
      Node* backdrop = runtime.scene().CreateNode("Backdrop");
      // A sort order below zero puts the plain colour beneath canvases of order zero and up, as
      // the game's picture would lie under the mini map.
      backdrop->AddComponent<UiCanvas>()->sortOrder = -1;
      auto* floor = backdrop->AddComponent<UiImage>();
      floor->color = {0.33f, 0.27f, 0.2f, 1.0f};
      runtime.scene().CreateNode("Navigation")->AddComponent<UINavigationController>();
      Node* mini = runtime.Instantiate("UIMiniMap");
      Node* mapScreen = runtime.Instantiate("UIMapScreen");
      ASSERT_NE(mini, nullptr);
      ASSERT_NE(mapScreen, nullptr);
      auto* map = mini->GetComponent<MiniMapController>();
      // The controller that receives the floor sits on the mini map's node, which is why that
      // template is instantiated for the shots of the enlarged map too.
      map->Init(level);
      map->UpdateMap(here);
      if (shot.screen) mapScreen->GetComponent<UIMapScreen>()->Show();
      // Half a second of frames lets the opening of the screen play out before the picture is
      // taken.
      for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0f / 60.0f);
        render.Render(window->drawableSize());
        input.NextFrame();
      }
      const Image image = window->renderer().ReadPixels();
      EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / shot.file, image));
      // Called inside the block, while the renderers and the atlas that the runtime was given
      // still exist; they are destroyed at the closing brace.
      runtime.Shutdown();
    }
  }
}

}  // namespace
}  // namespace lf

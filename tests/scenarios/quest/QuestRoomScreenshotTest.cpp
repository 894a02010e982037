// Each shipped quest room mid-puzzle, drawn through an offscreen OpenGL window and saved as PNG
// files next to the test binary for people to look at (skipped without an OpenGL 3.3 context).
// Checked only for being drawn at all: the puzzles are checked headless.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "level/mechanisms/QuestRoomGatewayLevers.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/window/Window.h"
#include "scenarios/quest/CavesQuestController.h"
#include "scenarios/quest/CavesQuestScenario.h"
#include "scenarios/quest/DungeonQuestController.h"
#include "scenarios/quest/DungeonQuestScenario.h"
#include "scenarios/quest/FinalQuestController.h"
#include "scenarios/quest/FinalQuestScenario.h"
#include "scenarios/quest/QuestRoomFixture.h"
#include "scenarios/quest/TempleQuestController.h"
#include "scenarios/quest/TempleQuestScenario.h"
#include "scenarios/triggers/ScenarioTrigger.h"
#include "support/HiddenWindow.h"

namespace lf::test {
namespace {

// The window and RenderScene live in this derived class while the runtime belongs to the base, so
// TearDown has to undo the rendering side by hand. A test brings its room to the wanted moment,
// then calls Frame to aim the camera and Shoot to draw and save.
class QuestRoomScreenshotTest : public QuestRoomTest {
 protected:
  void SetUp() override {
    // A function static runs once per process and holds one reference to SDL's video subsystem and
    // GL library, so that closing one test's window does not unload the driver before the next
    // test opens its own.
    static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)keepDriverLoaded;
    std::string error;
    window_ = OpenHiddenWindow({1280, 800}, error);
    // The skip returns from SetUp at once and the test body does not run, but TearDown still does,
    // with render_ and window_ null.
    if (!window_) GTEST_SKIP() << "No OpenGL 3.3 window: " << error;
    render_ = std::make_unique<RenderScene>(runtime_.runtime(), window_->renderer());
    Scene& scene = runtime_.scene();
    Node* ambient = scene.CreateNode("Ambient");
    auto* light = ambient->AddComponent<LightComponent>();
    light->type = LightType::Ambient;
    light->color = glm::vec3(0.42f, 0.40f, 0.45f);
    Node* sun = scene.CreateNode("Sun");
    sun->SetRotation(glm::quat(glm::radians(glm::vec3(60.0f, -30.0f, 0.0f))));
    auto* directional = sun->AddComponent<LightComponent>();
    directional->type = LightType::Directional;
    directional->color = glm::vec3(1.0f, 0.94f, 0.86f);
    directional->intensity = 0.6f;
    camera_ = scene.CreateNode("Camera");
    auto* camera = camera_->AddComponent<CameraComponent>();
    camera->camera.fieldOfView = 50.0f;
    camera->camera.clearColor = glm::vec4(0.03f, 0.03f, 0.04f, 1.0f);
    camera->camera.farPlane = 150.0f;
  }
  void TearDown() override {
    // The render scene uses the window's renderer, so it goes first. The runtime is then shut down
    // while the window still exists, because window_ is destroyed before the base class's members.
    render_.reset();
    if (window_) runtime_.runtime().Shutdown();
  }
  // Looks down at the room from behind its Down side, far enough to see all of it.
  void Frame(float depth) {
    // For a depth of 26 the camera stands at y 22.1 and z -14.3. The 58 degree pitch nearly
    // matches the angle down to the origin, atan(0.85 / 0.55) or about 57 degrees, so the aim
    // holds at any depth; change the factors and the angle together.
    camera_->SetPosition({0.0f, depth * 0.85f, -depth * 0.55f});
    camera_->SetRotation(glm::quat(glm::radians(glm::vec3(58.0f, 0.0f, 0.0f))));
  }
  void Shoot(const std::string& name) {
    render_->Render(window_->drawableSize());
    // The pixels are read before Swap, since the back buffer's content is undefined afterwards.
    const Image image = window_->renderer().ReadPixels();
    window_->Swap();
    ASSERT_GT(image.width, 0);
    double sum = 0.0, squares = 0.0;
    for (int y = 0; y < image.height; y += 4) {
      for (int x = 0; x < image.width; x += 4) {
        const glm::u8vec4 p = image.At(x, y);
        const double l = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
        sum += l;
        squares += l * l;
      }
    }
    // The loops take every fourth pixel both ways, so 1280 by 800 gives 320 * 200 = 64000 samples,
    // which is what this formula yields.
    const double n = (image.width / 4.0) * (image.height / 4.0);
    const double mean = sum / n;
    EXPECT_GT(mean, 10.0) << name;
    // The spread catches a picture of one flat colour, which could pass the brightness check but
    // has a deviation of 0. The max keeps rounding from handing sqrt a negative number.
    EXPECT_GT(std::sqrt(std::max(0.0, squares / n - mean * mean)), 8.0) << name;
    EXPECT_TRUE(WritePng(std::filesystem::path(LF_TEST_OUTPUT_DIR) / (name + ".png"), image));
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderScene> render_;
  Node* camera_ = nullptr;
};

TEST_F(QuestRoomScreenshotTest, CavesTheFirstPlatformUpAndBombsInTheAir) {
  ASSERT_NE(EnterQuest("CavesQuestLava", R"({"kind": "cavesQuest", "item": "ItemQuestHeart"})"), nullptr);
  auto* controller = dynamic_cast<CavesQuestScenario*>(scenario())->controller();
  Pull(*controller->levers[0].Get());
  Wait(3.0f);
  Pull(*controller->levers[1].Get());
  PlaceHero(room_->node().TransformPoint({0.0f, 0.0f, 4.0f}));
  Wait(1.3f);
  Frame(26.0f);
  Shoot("quest_caves_mid");
}

TEST_F(QuestRoomScreenshotTest, TempleAStageWithBlocksRaisedAndFlames) {
  ASSERT_NE(EnterQuest("TempleQuestLevers", R"({"kind": "templeQuest", "npc": "CitizenSeeker"})"), nullptr);
  Wait(3.0f);
  // Lever n alone adds 2^n to the shift. With correct stage 5 and a shift of 4, lever 0 would give
  // (1 + 4) % 8 = 5 and is passed over, and lever 1 gives 6 and is taken.
  auto* controller = dynamic_cast<TempleQuestScenario*>(scenario())->controller();
  // A lever that does not open the way yet.
  int lever = 0;
  while (((1 << lever) + controller->randomShift()) % 8 == controller->correctStage) ++lever;
  Pull(*controller->levers[static_cast<std::size_t>(lever)].Get());
  Wait(4.0f);
  Frame(26.0f);
  Shoot("quest_temple_mid");
}

TEST_F(QuestRoomScreenshotTest, DungeonOneStepOpenAndDartsFlying) {
  ASSERT_NE(EnterQuest("DungeonQuestGateway", R"({"kind": "dungeonQuest", "quest": "QuestDungeonGate"})"), nullptr);
  auto* controller = dynamic_cast<DungeonQuestScenario*>(scenario())->controller();
  const auto& order = controller->correctSequence();
  Pull(*order[0].Get());
  Wait(2.0f);
  Pull(*order[1].Get());
  Wait(2.0f);
  Pull(*order[3].Get());  // wrong: its darts fly
  // Polling times the picture from the moment the lever has turned, not from the pull; the 200
  // steps bound the wait if it never does.
  for (int i = 0; i < 200 && !order[3].Get()->isTurnedOn(); ++i) Wait(STEP);
  Wait(0.25f);
  Frame(26.0f);
  Shoot("quest_dungeon_mid");
}

TEST_F(QuestRoomScreenshotTest, FinalTheReaperAwakeAndTheEntranceSunk) {
  ASSERT_NE(EnterQuest("DungeonQuestFinal", R"({"kind": "finalQuest", "boss": "CreatureReaper", "quest": "QuestFinal"})"),
            nullptr);
  auto* final = dynamic_cast<FinalQuestScenario*>(scenario());
  PlaceHero(final->questController()->startTrigger.Get()->position());
  Wait(2.5f);
  Frame(30.0f);
  Shoot("quest_final_mid");
}

}  // namespace
}  // namespace lf::test

// Four heroes of different looks side by side (front, and as the game's camera sees them from
// behind and above at phone size) and the inventory's portrait of a hero in gear, drawn through an
// offscreen OpenGL window and saved as PNG files for people to look at (skipped without an
// OpenGL 3.3 context). Checked only for being drawn: the looks are checked headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <SDL.h>

#include "app/RegisterComponents.h"
#include "hero/appearance/HeroPreviewController.h"
#include "hero/appearance/HeroPreviewView.h"
#include "hero/controller/HeroComponents.h"
#include "hero/controller/HeroController.h"
#include "platform/render_gl/PngFile.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "presentation/preview/HeroRenderer.h"
#include "support/HiddenWindow.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

const std::filesystem::path OUTPUT = LF_TEST_OUTPUT_DIR;

// Distinct colours in a picture: a blank or one-colour picture has very few.
std::size_t Colours(const Image& image) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 7) {
    seen.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
  }
  return seen.size();
}

void Light(Runtime& runtime, const char* name, LightType type, glm::vec3 color, float intensity, glm::vec3 towards) {
  Node* node = runtime.scene().CreateNode(name);
  node->LookAt(towards);
  auto* light = node->AddComponent<LightComponent>();
  light->type = type;
  light->color = color;
  light->intensity = intensity;
}

class HeroLooksScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool keepDriverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)keepDriverLoaded;
    std::string error;
    window_ = test::OpenHiddenWindow({1280, 720}, error);
    if (!window_) GTEST_SKIP() << "No OpenGL 3.3 window could be opened: " << error;
    RegisterGameComponents(registry_);
    runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 5);
    render_ = std::make_unique<RenderScene>(*runtime_, window_->renderer());
    Runtime& runtime = *runtime_;
    // The town's light: a warm low sun, a cool fill, a dark ambient.
    Light(runtime, "Ambient", LightType::Ambient, {0.22f, 0.22f, 0.28f}, 1.0f, {0, -1, 0});
    Light(runtime, "Sun", LightType::Directional, {1.0f, 0.85f, 0.6f}, 0.85f, {0.5f, -0.7f, -0.6f});
    Light(runtime, "Fill", LightType::Directional, {0.45f, 0.55f, 0.8f}, 0.35f, {-0.6f, -0.4f, 0.5f});
    Node* ground = runtime.scene().CreateNode("Ground");
    ground->SetPosition({0, -0.05f, 0});
    ground->SetLocalScale({14, 0.1f, 10});
    ground->AddComponent<MeshRenderer>()->material.color = {0.24f, 0.2f, 0.17f, 1};
  }
  void TearDown() override {
    if (runtime_) runtime_->Shutdown();
    render_.reset();
    runtime_.reset();
  }
  CameraComponent* Camera(glm::vec3 at, glm::vec3 target, float fov) {
    Node* node = runtime_->scene().CreateNode("Camera");
    node->SetPosition(at);
    node->LookAt(target);
    auto* camera = node->AddComponent<CameraComponent>();
    camera->camera.fieldOfView = fov;
    camera->camera.clearColor = {0.05f, 0.06f, 0.09f, 1};
    return camera;
  }
  void Frames(int count, glm::ivec2 size) {
    for (int i = 0; i < count; ++i) {
      runtime_->Frame(1.0f / 60.0f);
      render_->Render(size);
    }
  }

  ComponentRegistry registry_;
  Resources resources_{test::ContentDir()};
  MemoryStore store_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<RenderScene> render_;
};

TEST_F(HeroLooksScreenshotTest, FourHeroesSideBySide) {
  // TYPE, BODYCOLOR, FACE, HAIR, HAIRCOLOR
  const Data::Hero::Skin looks[] = {{0, 1, 0, 0, 1}, {0, 3, 2, 3, 3}, {1, 0, 1, 1, 2}, {1, 4, 3, 2, 6}};
  for (int i = 0; i < 4; ++i) {
    Node* stage = runtime_->scene().CreateNode("Stage" + std::to_string(i));
    stage->SetPosition({-2.4f + 1.6f * static_cast<float>(i), 0, 0});
    auto* preview = stage->AddComponent<HeroPreviewController>();
    preview->Setup(looks[i]);
    ASSERT_NE(preview->previewView(), nullptr);
    preview->previewView()->turnSpeed = 0.0f;
  }
  CameraComponent* front = Camera({0, 1.5f, 6.2f}, {0, 1.0f, 0}, 40);
  Frames(30, window_->drawableSize());
  const Image picture = window_->renderer().ReadPixels();
  EXPECT_GT(Colours(picture), 60u);
  EXPECT_TRUE(WritePng(OUTPUT / "heroes_front.png", picture));

  // The game's camera: behind and above (about 55°), a phone's picture held sideways.
  front->node().SetPosition({0, 7.5f, -5.2f});
  front->node().LookAt({0, 0.8f, 0});
  Frames(2, {800, 450});
  const Image behind = window_->renderer().ReadPixels();
  EXPECT_GT(Colours(behind), 30u);
  EXPECT_TRUE(WritePng(OUTPUT / "heroes_game_camera.png", behind));
}

TEST_F(HeroLooksScreenshotTest, TheInventoryPortraitShowsTheHeroInGear) {
  Data::Hero data;
  data.energy = 100.0f;
  data.skin = {1, 2, 1, 3, 3};  // slender, freckles, ponytail, red hair
  data.Equip(data.inventory.AddItem("ItemSwordSteel", 0.0f, "", false), 1);
  data.Equip(data.inventory.AddItem("ItemShieldIron", 0.0f, "", false), 2);
  data.Equip(data.inventory.AddItem("ItemArmorSteel", 0.0f, "", false), 3);
  Node* node = InstantiateHero(*runtime_, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(node, nullptr);
  node->GetComponent<HeroController>()->Init(data);
  Camera({0, 8, -6}, {0, 0, 0}, 40);
  auto* portrait = node->GetComponentInChildren<HeroRenderer>(true);
  ASSERT_NE(portrait, nullptr);
  const TextureHandle picture = window_->renderer().CreateRenderTarget({256, 384});
  portrait->orbitSpeed = 0.0f;
  portrait->clearColor = {0.09f, 0.08f, 0.1f, 1};
  portrait->Show(picture);
  Frames(20, window_->drawableSize());
  std::optional<Image> image = window_->renderer().ReadTargetPixels(picture);
  ASSERT_TRUE(image);
  EXPECT_GT(Colours(*image), 40u);
  EXPECT_TRUE(WritePng(OUTPUT / "hero_portrait.png", *image));
}

}  // namespace
}  // namespace lf

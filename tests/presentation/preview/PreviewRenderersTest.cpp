// The item pictures' renderer and the hero picture's camera on the headless runtime: what the
// next frame draws into which texture, models made once and kept switched off, and the messages
// for items without a preview model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "items/catalogue/ItemConfig.h"
#include "platform/layers/LayerMask.h"
#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "presentation/preview/HeroRenderer.h"
#include "presentation/preview/ItemRenderer.h"
#include "presentation/preview/PreviewDraws.h"
#include "support/GameTestRuntime.h"

namespace lf {
namespace {

// Asks the item and hero renderers for pictures and inspects the frame description they add to, so
// nothing has to be read back from a texture. A request names a target texture, Frame builds the
// next description, and CamerasInto picks out the cameras that draw into that texture. An item
// request is used up by the next built frame, while the hero's camera appears in every frame until
// it is hidden. Each test has its own game runtime, so models and requests do not carry over.
class PreviewRenderersTest : public ::testing::Test {
 protected:
  // Builds the draw lists without stepping the game, so no time passes. Building also uses up the
  // waiting item requests, so a second call is a new frame and not another look at the same one.
  RenderFrame Frame() {
    RenderFrame frame;
    game.render().BuildFrame(frame, {640, 360});
    return frame;
  }
  TextureHandle Target() { return game.renderer().CreateRenderTarget({64, 64}); }
  static ItemConfig Item(std::string name, std::string view) {
    ItemConfig item;
    item.name = std::move(name);
    item.preview.view = std::move(view);
    item.preview.position = {0.0f, 0.1f, 0.0f};
    item.preview.rotation = {0.0f, 90.0f, 0.0f};
    item.preview.scale = glm::vec3(2.0f);
    return item;
  }
  // The pointers lead into frame.cameras, so the frame must outlive them. A temporary frame will
  // do only when the result is used up within the same expression, as with empty() or a copied
  // position.
  static std::vector<const Camera*> CamerasInto(const RenderFrame& frame, TextureHandle target) {
    std::vector<const Camera*> found;
    for (const Camera& camera : frame.cameras) {
      if (camera.target == target) found.push_back(&camera);
    }
    return found;
  }

  test::GameTestRuntime game;
};

TEST_F(PreviewRenderersTest, AnItemIsDrawnOnceIntoItsTextureOnItsOwnLayer) {
  ItemRenderer* renderer = ItemRenderer::Find(game.runtime());
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(ItemRenderer::Find(game.runtime()), renderer) << "one per game";
  const TextureHandle texture = Target();
  const ItemConfig sword = Item("SwordIron", "ItemModelSwordIron");
  renderer->Render(sword, texture);

  Node* model = renderer->Model("SwordIron");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->parent(), &renderer->node());
  EXPECT_FALSE(model->activeSelf()) << "kept off: the scene's cameras never see it";
  EXPECT_EQ(model->layer(), ItemRenderer::LAYER);
  EXPECT_EQ(model->localScale(), glm::vec3(2.0f));

  // Kept in a variable because the camera pointers below point into it.
  const RenderFrame frame = Frame();
  const std::vector<const Camera*> cameras = CamerasInto(frame, texture);
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_EQ(cameras[0]->layerMask, LayerBit(ItemRenderer::LAYER));
  const auto onLayer = std::count_if(frame.meshes.begin(), frame.meshes.end(),
                                     [](const MeshDraw& draw) { return draw.layer == ItemRenderer::LAYER; });
  EXPECT_GT(onLayer, 0);
  // The model's parts lie in front of the picture's camera.
  for (const MeshDraw& draw : frame.meshes) {
    if (draw.layer != ItemRenderer::LAYER) continue;
    // The fourth column of the world matrix is the position of the part. A positive dot product
    // with the camera's forward direction means it is ahead of the camera.
    const glm::vec3 at(draw.world[3]);
    EXPECT_GT(glm::dot(at - cameras[0]->position, cameras[0]->forward()), 0.0f);
  }
  // The texture keeps its picture: the next frames draw nothing more into it.
  EXPECT_TRUE(CamerasInto(Frame(), texture).empty());

  // Asked again, the same model is reused.
  renderer->Render(sword, texture);
  EXPECT_EQ(renderer->Model("SwordIron"), model);
  EXPECT_EQ(CamerasInto(Frame(), texture).size(), 1u);
}

TEST_F(PreviewRenderersTest, PicturesAskedInOneFrameDoNotSeeEachOther) {
  ItemRenderer* renderer = ItemRenderer::Find(game.runtime());
  ASSERT_NE(renderer, nullptr);
  const TextureHandle a = Target();
  const TextureHandle b = Target();
  renderer->Render(Item("SwordIron", "ItemModelSwordIron"), a);
  renderer->Render(Item("ShieldIron", "ItemModelShieldIron"), b);
  renderer->Render(Item("SwordIron", "ItemModelSwordIron"), a);  // the newer request replaces the older
  // Requests are kept by target texture: three calls for two textures leave two waiting.
  EXPECT_EQ(renderer->pending(), 2u);
  const RenderFrame frame = Frame();
  const std::vector<const Camera*> intoA = CamerasInto(frame, a);
  const std::vector<const Camera*> intoB = CamerasInto(frame, b);
  ASSERT_EQ(intoA.size(), 1u);
  ASSERT_EQ(intoB.size(), 1u);
  // Each camera's far plane ends before the other picture's model begins.
  EXPECT_GT(glm::length(intoA[0]->position - intoB[0]->position), 2.0f * intoA[0]->farPlane);
}

TEST_F(PreviewRenderersTest, AFramedPictureFitsASmallAndALargeModelAlike) {
  ItemRenderer* renderer = ItemRenderer::Find(game.runtime());
  ASSERT_NE(renderer, nullptr);
  // Makes the camera's distance follow the size of the model, so that its bounding sphere fills
  // 0.8 of the picture's half height.
  renderer->fitModel = 0.8f;
  const TextureHandle potion = Target();
  const TextureHandle armour = Target();
  renderer->Render(Item("PotionSmall", "ItemModelPotionSmall"), potion);
  renderer->Render(Item("ArmorIron", "ItemModelArmorIron"), armour);
  const RenderFrame frame = Frame();
  for (const auto& [name, texture] : {std::pair{"PotionSmall", potion}, std::pair{"ArmorIron", armour}}) {
    SCOPED_TRACE(name);
    const std::vector<const Camera*> cameras = CamerasInto(frame, texture);
    ASSERT_EQ(cameras.size(), 1u);
    // The bounds are those of the model where it stands under the renderer, but pictures are drawn
    // elsewhere. The shift is added below: pictureOffset, plus one spacing per earlier request, so
    // 0 for the potion and 1 for the armour.
    const std::optional<ModelSphere> sphere = ModelBounds(*renderer->Model(name));
    ASSERT_TRUE(sphere.has_value());
    // Seen from its camera (pictures are drawn away from the scene: the same shift for both).
    const glm::vec3 toCenter = sphere->center + renderer->pictureOffset +
                               glm::vec3(renderer->spacing * (texture == potion ? 0.0f : 1.0f), 0.0f, 0.0f) -
                               cameras[0]->position;
    EXPECT_GT(glm::dot(glm::normalize(toCenter), cameras[0]->forward()), 0.999f) << "centred";
    // The distance times the tangent of half the field of view is half the height visible at the
    // sphere's centre. At distance 2 and 60 degrees that would be 1.155, so a radius of 0.924
    // gives the share of 0.8.
    const float share = sphere->radius / (glm::length(toCenter) * std::tan(glm::radians(cameras[0]->fieldOfView) * 0.5f));
    EXPECT_NEAR(share, 0.8f, 0.01f) << "the sphere spans the same share of each picture";
    // The near and far planes must enclose the whole sphere, or the model would be cut open in
    // front or behind.
    EXPECT_LT(cameras[0]->nearPlane, glm::length(toCenter) - sphere->radius);
    EXPECT_GT(cameras[0]->farPlane, glm::length(toCenter) + sphere->radius);
  }
}

TEST_F(PreviewRenderersTest, ItemsWithoutAPictureDrawNothing) {
  ItemRenderer* renderer = ItemRenderer::Find(game.runtime());
  ASSERT_NE(renderer, nullptr);
  const TextureHandle texture = Target();
  struct Case {
    const char* what;
    ItemConfig item;
    TextureHandle texture;
  };
  // Each case is turned down already in Render, so nothing is left waiting for a later frame. The
  // last one has a valid model and lacks only the texture.
  const Case cases[] = {
      {"no preview model", Item("Coin", ""), texture},
      {"a missing template", Item("Ghost", "ItemModelThatDoesNotExist"), texture},
      {"no texture", Item("SwordIron", "ItemModelSwordIron"), TextureHandle{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->Render(c.item, c.texture);
    EXPECT_EQ(renderer->pending(), 0u);
    EXPECT_TRUE(CamerasInto(Frame(), texture).empty());
  }
}

TEST_F(PreviewRenderersTest, TheHeroCameraDrawsWhileShown) {
  Scene& scene = game.scene();
  scene.BeginBuild();
  Node* hero = scene.CreateNode("Hero");
  Node* holder = scene.CreateNode("HeroRenderer", hero);
  HeroRenderer* camera = holder->AddComponent<HeroRenderer>();
  scene.EndBuild();
  // Moved away from the origin, so that a camera that ignored where the hero stands would fail the
  // direction check below.
  hero->SetPosition({4.0f, 0.0f, -3.0f});
  const TextureHandle texture = Target();
  // The camera draws nothing until Show gives it a texture.
  EXPECT_TRUE(CamerasInto(Frame(), texture).empty());
  camera->Show(texture);
  for (int frame = 0; frame < 2; ++frame) {
    const RenderFrame built = Frame();
    const std::vector<const Camera*> cameras = CamerasInto(built, texture);
    ASSERT_EQ(cameras.size(), 1u) << "every frame while shown";
    // It looks at the hero from where the hero stands.
    const glm::vec3 toHero = hero->TransformPoint(camera->cameraTarget) - cameras[0]->position;
    EXPECT_GT(glm::dot(glm::normalize(toHero), cameras[0]->forward()), 0.999f);
  }
  camera->Hide();
  EXPECT_TRUE(CamerasInto(Frame(), texture).empty());
}

TEST_F(PreviewRenderersTest, TheHeroCameraCirclesTheHeroInRealTimeWhileTheGameIsPaused) {
  Scene& scene = game.scene();
  Node* hero = scene.CreateNode("Hero");
  HeroRenderer* camera = scene.CreateNode("HeroRenderer", hero)->AddComponent<HeroRenderer>();
  // The hero stands unturned at the origin, so these local points are world points too: the camera
  // starts 3 units from its target, at the same height.
  camera->cameraPosition = {0.0f, 1.0f, 3.0f};
  camera->cameraTarget = {0.0f, 1.0f, 0.0f};
  camera->orbitSpeed = 90.0f;
  const TextureHandle texture = Target();
  // Scaled game time now stands still, so any turning seen below must come from real time.
  game.runtime().SetTimeScale(0.0f);  // the inventory pauses the game
  camera->Show(texture);
  const glm::vec3 start = CamerasInto(Frame(), texture)[0]->position;
  EXPECT_NEAR(glm::distance(start, glm::vec3(0.0f, 1.0f, 3.0f)), 0.0f, 1e-4f) << "it starts in front";
  game.Run(60, 1.0f / 60.0f);  // one second of real time
  const glm::vec3 later = CamerasInto(Frame(), texture)[0]->position;
  EXPECT_NEAR(glm::distance(later, glm::vec3(0.0f, 1.0f, 0.0f)), 3.0f, 1e-3f) << "at the same distance";
  // The angle between the two directions from the target to the camera, taken from their dot
  // product. One second at 90 degrees a second gives 90, and the tolerance of 2 covers a frame
  // more or less, which is 1.5 degrees.
  const float turned = glm::degrees(std::acos(glm::dot(glm::normalize(start - glm::vec3(0, 1, 0)), glm::normalize(later - glm::vec3(0, 1, 0)))));
  EXPECT_NEAR(turned, 90.0f, 2.0f);
  camera->Hide();
  camera->Show(texture);
  // Show starts the circle over, or the camera would go on from about 90 degrees.
  EXPECT_NEAR(glm::distance(CamerasInto(Frame(), texture)[0]->position, start), 0.0f, 1e-3f) << "shown again, in front again";
}

}  // namespace
}  // namespace lf

// A small lit scene with every kind of draw, rendered offscreen, saved as a PNG and checked for
// real content.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "GlTestWindow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render_gl/PngFile.h"

namespace lf {
namespace {

using test::Luminance;
using test::LuminanceSpread;
using test::Near;

constexpr glm::vec4 NIGHT{0.05f, 0.06f, 0.11f, 1.0f};
constexpr glm::vec3 TORCH{-2.2f, 1.1f, 2.6f};

glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Stone tiles with dark grout, each tile a slightly different shade.
Image FloorTiles() {
  constexpr int SIZE = 64, TILE = 32;
  Image image = Image::Filled(SIZE, SIZE, glm::vec4(1.0f));
  const float shades[2][2] = {{0.92f, 0.80f}, {0.84f, 1.0f}};
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const bool grout = x % TILE < 2 || y % TILE < 2;
      const float shade = grout ? 0.35f : shades[y / TILE][x / TILE] - 0.04f * ((x * 7 + y * 13) % 3);
      image.Set(x, y, ToRgba8({shade, shade, shade, 1.0f}));
    }
  }
  return image;
}

class SceneRenderTest : public test::GlTest {};

TEST_F(SceneRenderTest, LitSceneWithEveryKindOfDraw) {
  Renderer& r = renderer();
  const MeshHandle plane = r.CreateMesh(PlaneMesh({16, 16}, 16));
  const MeshHandle pillar = r.CreateMesh(CylinderMesh(0.35f, 3.0f, 32));
  const MeshHandle box = r.CreateMesh(BoxMesh());
  const MeshHandle sphere = r.CreateMesh(SphereMesh(0.5f, 48, 32));
  const MeshHandle capsule = r.CreateMesh(CapsuleMesh(0.35f, 1.6f, 32, 10));
  const MeshHandle cone = r.CreateMesh(ConeMesh(0.4f, 0.9f, 32));
  const MeshHandle quad = r.CreateMesh(QuadMesh());
  const TextureHandle tiles = r.CreateTexture(FloorTiles());
  const TextureHandle mapTarget = r.CreateRenderTarget({256, 256});
  ASSERT_TRUE(plane && pillar && box && sphere && capsule && cone && quad && tiles && mapTarget);

  RenderFrame frame;
  frame.screenSize = screen();
  Camera main;
  main.fieldOfView = 50.0f;
  main.LookAt({1.5f, 5.0f, -9.5f}, {0.0f, 0.6f, 2.0f});
  main.clearColor = NIGHT;
  main.farPlane = 60.0f;
  Camera map;  // a map camera looking down into a texture, as the mini map does
  map.projection = Projection::Orthographic;
  map.orthographicSize = 9.0f;
  map.LookAt({0, 12, 1}, {0, 0, 1}, {0, 0, 1});
  map.clearColor = {0.1f, 0.15f, 0.1f, 1.0f};
  map.target = mapTarget;
  frame.cameras = {main, map};

  frame.lighting.ambient = {0.16f, 0.16f, 0.21f};
  frame.lighting.directional = {{.direction = {0.5f, -1.0f, 0.4f}, .color = {0.55f, 0.62f, 0.85f}, .intensity = 0.55f}};
  frame.lighting.points = {{.position = TORCH, .color = {1.0f, 0.62f, 0.28f}, .range = 7.0f, .intensity = 2.2f},
                           {.position = {2.8f, 2.2f, 5.0f}, .color = {0.35f, 0.55f, 1.0f}, .range = 5.0f, .intensity = 1.2f}};

  const auto add = [&](MeshHandle mesh, const glm::mat4& world, const glm::vec4& color) -> MeshDraw& {
    MeshDraw& draw = frame.meshes.emplace_back();
    draw.mesh = mesh;
    draw.world = world;
    draw.material.color = color;
    return draw;
  };
  MeshDraw& floor = add(plane, glm::mat4(1.0f), {0.62f, 0.58f, 0.52f, 1.0f});
  floor.material.texture = tiles;
  floor.material.textureScale = {8.0f, 8.0f};
  const glm::vec4 sandstone{0.78f, 0.70f, 0.56f, 1.0f};
  for (const float x : {-3.5f, 3.5f}) {
    for (const float z : {0.0f, 4.5f}) {
      add(pillar, At({x, 1.5f, z}), sandstone);
      add(box, At({x, 3.1f, z}, {0.95f, 0.2f, 0.95f}), sandstone);
      add(box, At({x, 0.1f, z}, {0.9f, 0.2f, 0.9f}), sandstone * 0.9f);
    }
  }
  add(sphere, At({0.2f, 0.9f, 1.6f}, glm::vec3(1.5f)), {0.85f, 0.22f, 0.16f, 1.0f});
  add(capsule, At({-0.7f, 0.8f, -1.9f}), {0.25f, 0.45f, 0.9f, 1.0f});
  add(cone, At({1.7f, 0.45f, -1.0f}), {0.3f, 0.75f, 0.35f, 1.0f});
  add(box, At({2.0f, 0.4f, 2.4f}, glm::vec3(0.8f)), {0.55f, 0.38f, 0.22f, 1.0f});
  MeshDraw& crystal = add(box, glm::rotate(At({2.0f, 1.15f, 2.4f}, glm::vec3(0.45f)), 0.7f, glm::vec3(0, 1, 0)),
                          {0.4f, 0.9f, 1.0f, 0.45f});
  crystal.material.blend = BlendMode::Alpha;
  // The map texture shown on a board at the back of the room, unlit like a screen.
  MeshDraw& board = add(quad, At({0.0f, 2.2f, 7.6f}, {2.6f, 2.6f, 1.0f}), glm::vec4(1.0f));  // faces -Z, the camera
  board.material.texture = mapTarget;
  board.material.unlit = true;
  add(box, At({0.0f, 2.2f, 7.7f}, {2.8f, 2.8f, 0.1f}), {0.3f, 0.22f, 0.15f, 1.0f});
  // The torch: an iron stand, a bowl and an unlit flame where the light is.
  add(pillar, At({TORCH.x, 0.45f, TORCH.z}, {0.25f, 0.3f, 0.25f}), {0.25f, 0.24f, 0.23f, 1.0f});
  add(cone, glm::rotate(At(TORCH - glm::vec3(0, 0.12f, 0), {0.9f, 0.5f, 0.9f}), glm::radians(180.0f), glm::vec3(1, 0, 0)),
      {0.3f, 0.28f, 0.26f, 1.0f});
  MeshDraw& flame = add(sphere, At(TORCH + glm::vec3(0, 0.08f, 0), {0.32f, 0.42f, 0.32f}), {1.0f, 0.78f, 0.35f, 1.0f});
  flame.material.unlit = true;

  // A burst of sparks from the torch.
  ParticleSystemConfig sparks;
  sparks.loop = false;
  sparks.emissionRate = 0.0f;
  sparks.bursts = {{0.0f, 90}};
  sparks.lifetime = {0.7f, 1.3f};
  sparks.speed = {1.2f, 2.8f};
  sparks.spreadAngle = 35.0f;
  sparks.gravity = {0, -2.5f, 0};
  sparks.startSize = {0.12f, 0.24f};
  sparks.startColor = {1.0f, 0.75f, 0.35f, 1.0f};
  sparks.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.35f}};
  sparks.colorOverLife.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 0.4f, 0.2f, 0.2f}}};
  ParticleSystem burst(sparks, 3);
  burst.Play();
  for (int i = 0; i < 21; ++i) burst.Update(1.0f / 60.0f, At(TORCH));
  burst.AppendTo(frame);

  // A heads-up bar drawn over everything: a dark panel, a red fill cut by its clip, a map corner.
  const float w = static_cast<float>(screen().x), h = static_cast<float>(screen().y);
  frame.screenQuads.push_back({.rect = {16, h - 44, 260, 28}, .color = {0.05f, 0.05f, 0.05f, 0.75f}});
  frame.screenQuads.push_back({.rect = {20, h - 40, 252, 20}, .color = {0.85f, 0.12f, 0.1f, 1.0f},
                               .clip = ScreenRect{20, h - 40, 252 * 0.7f, 20}});
  frame.screenQuads.push_back({.rect = {w - 150, h - 150, 134, 134}, .color = {1, 1, 1, 0.9f}, .texture = mapTarget});

  const RenderStats stats = r.Render(frame);
  const Image image = r.ReadPixels();
  const std::filesystem::path file = std::filesystem::path(LF_TEST_OUTPUT_DIR) / "render_gl_scene.png";
  ASSERT_TRUE(WritePng(file, image));

  EXPECT_EQ(stats.cameras, 2);
  EXPECT_EQ(stats.missing, 0);
  EXPECT_GT(stats.particles, 80);
  ASSERT_EQ(image.width, screen().x);
  ASSERT_EQ(image.height, screen().y);
  const glm::u8vec4 night = ToRgba8(NIGHT);
  EXPECT_TRUE(Near(image.At(0, 0), night)) << "top-left shows the clear colour";
  EXPECT_TRUE(Near(image.At(image.width - 1, 0), night)) << "top-right shows the clear colour";
  EXPECT_GT(LuminanceSpread(image), 20.0f) << "a picture, not a flat fill";

  const auto pixelOf = [&](const glm::vec3& p) {
    const glm::vec3 at = *main.WorldToScreen(p, screen());
    return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  // The floor under the torch is lit warmly; the floor far from it only by moon and ambient.
  const glm::u8vec4 nearTorch = pixelOf({-1.0f, 0.0f, 3.0f});
  const glm::u8vec4 farCorner = pixelOf({5.0f, 0.0f, -3.5f});
  EXPECT_FALSE(Near(farCorner, night, 6)) << "the floor is drawn";
  EXPECT_GT(Luminance(nearTorch), Luminance(farCorner) + 40.0f)
      << "near " << glm::to_string(glm::ivec4(nearTorch)) << ", far " << glm::to_string(glm::ivec4(farCorner));
  EXPECT_GT(nearTorch.r, nearTorch.b + 40) << "the torch light is warm";

  // The map camera drew the room from above; the board and the corner quad show it.
  const auto mapPixels = r.ReadTargetPixels(mapTarget);
  ASSERT_TRUE(mapPixels.has_value());
  EXPECT_TRUE(Near(mapPixels->At(0, 0), ToRgba8({0.1f, 0.15f, 0.1f, 1.0f}), 3)) << "outside the floor";
  EXPECT_GT(LuminanceSpread(*mapPixels), 15.0f);
  EXPECT_FALSE(Near(image.At(image.width - 83, image.height - 83), night, 10));
  // The health fill ends at 70 %; past it the dark panel shows.
  const int barY = image.height - 30;
  EXPECT_GT(image.At(100, barY).r, 180);
  EXPECT_LT(image.At(262, barY).r, 40);

  for (const MeshHandle mesh : {plane, pillar, box, sphere, capsule, cone, quad}) r.DestroyMesh(mesh);
  for (const TextureHandle texture : {tiles, mapTarget}) r.DestroyTexture(texture);
}

}  // namespace
}  // namespace lf

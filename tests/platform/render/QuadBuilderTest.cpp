// Camera-facing quads and screen quads.
#include "platform/render/QuadBuilder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace lf {
namespace {

Camera TiltedCamera() {
  Camera camera;
  camera.LookAt({4, 6, -3}, {0, 0, 2});
  return camera;
}

// The side a quad shows, by the same rule as mesh triangles: up x right (right x up points away
// from the viewer, along the camera's forward).
glm::vec3 QuadNormal(const std::vector<QuadVertex>& v, std::size_t first = 0) {
  return glm::normalize(glm::cross(v[first + 3].position - v[first].position, v[first + 1].position - v[first].position));
}

TEST(QuadBuilderTest, ParticlesAndTextsFaceTheCameraAtTheirSize) {
  const Camera camera = TiltedCamera();
  std::vector<QuadVertex> vertices;
  ParticleBatch batch;
  batch.particles = {{.position = {1, 2, 3}, .size = 0.5f, .rotation = 0.7f}};
  AppendParticles(vertices, batch, camera);
  AppendWorldText(vertices, {.position = {0, 1, 0}, .size = {2.0f, 0.5f}, .pivot = {0.5f, 0.0f}}, camera);
  ASSERT_EQ(vertices.size(), 2u * QUAD_VERTICES);

  for (std::size_t first : {0u, 4u}) {
    EXPECT_GT(glm::dot(QuadNormal(vertices, first), -camera.forward()), 0.99999f);
  }
  EXPECT_NEAR(glm::distance(vertices[0].position, vertices[1].position), 0.5f, 1e-5f);
  const glm::vec3 center = (vertices[0].position + vertices[2].position) * 0.5f;
  EXPECT_LT(glm::distance(center, glm::vec3(1, 2, 3)), 1e-5f);
  // The text hangs from its bottom centre and stays level on screen.
  EXPECT_NEAR(glm::distance(vertices[4].position, vertices[5].position), 2.0f, 1e-5f);
  EXPECT_LT(glm::distance((vertices[4].position + vertices[5].position) * 0.5f, glm::vec3(0, 1, 0)), 1e-5f);
  EXPECT_NEAR(glm::dot(vertices[5].position - vertices[4].position, camera.up()), 0.0f, 1e-5f);
}

TEST(QuadBuilderTest, AlphaParticlesAreOrderedFarToNear) {
  Camera camera;  // at the origin looking along +Z
  ParticleBatch batch;
  batch.blend = BlendMode::Alpha;
  batch.particles = {{.position = {0, 0, 2}}, {.position = {0, 0, 9}}, {.position = {0, 0, 5}}};
  std::vector<QuadVertex> vertices;
  AppendParticles(vertices, batch, camera);
  EXPECT_NEAR(vertices[0].position.z, 9.0f, 1e-5f);
  EXPECT_NEAR(vertices[4].position.z, 5.0f, 1e-5f);
  EXPECT_NEAR(vertices[8].position.z, 2.0f, 1e-5f);
}

TEST(QuadBuilderTest, SpritesLieInTheirPlaneOrFaceTheCamera) {
  const Camera camera = TiltedCamera();
  SpriteDraw sprite;
  sprite.world = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), glm::radians(90.0f), glm::vec3(0, 1, 0));
  sprite.size = {2.0f, 1.0f};
  sprite.pivot = {0.0f, 0.0f};
  std::vector<QuadVertex> vertices;
  AppendSprite(vertices, sprite, camera);
  sprite.billboard = true;
  AppendSprite(vertices, sprite, camera);

  // In its plane it faces the world matrix's -Z (here -X), with its pivot corner at the origin.
  EXPECT_LT(glm::distance(QuadNormal(vertices), glm::vec3(-1, 0, 0)), 1e-5f);
  EXPECT_LT(glm::distance(vertices[0].position, glm::vec3(0, 1, 0)), 1e-5f);
  EXPECT_GT(glm::dot(QuadNormal(vertices, 4), -camera.forward()), 0.99999f);
}

TEST(QuadBuilderTest, ScreenQuadsCropTheirImageAtTheClip) {
  std::vector<QuadVertex> vertices;
  ScreenQuad quad;
  quad.rect = {100, 50, 200, 100};
  quad.uv = {{0.0f, 0.0f}, {1.0f, 1.0f}};
  ASSERT_TRUE(AppendScreenQuad(vertices, quad));
  // Bottom-left on screen is (100, 150) and shows the image's bottom-left.
  EXPECT_EQ(vertices[0].position, glm::vec3(100, 150, 0));
  EXPECT_EQ(vertices[0].uv, glm::vec2(0, 0));
  EXPECT_EQ(vertices[2].position, glm::vec3(300, 50, 0));
  EXPECT_EQ(vertices[2].uv, glm::vec2(1, 1));

  vertices.clear();
  quad.clip = ScreenRect{200, 0, 500, 75};  // keeps the right half and the top quarter
  ASSERT_TRUE(AppendScreenQuad(vertices, quad));
  EXPECT_EQ(vertices[0].position, glm::vec3(200, 75, 0));
  EXPECT_EQ(vertices[0].uv, glm::vec2(0.5f, 0.75f));
  EXPECT_EQ(vertices[2].position, glm::vec3(300, 50, 0));
  EXPECT_EQ(vertices[2].uv, glm::vec2(1, 1));

  vertices.clear();
  quad.clip = ScreenRect{400, 0, 10, 10};
  EXPECT_FALSE(AppendScreenQuad(vertices, quad));
  quad.clip.reset();
  quad.rect.width = 0;
  EXPECT_FALSE(AppendScreenQuad(vertices, quad));
  EXPECT_TRUE(vertices.empty());
}

}  // namespace
}  // namespace lf

// Camera order, layer masks, culling, sorting and light choice.
#include "platform/render/FramePlan.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace lf {
namespace {

MeshHandle KNOWN{1};
MeshHandle UNKNOWN{99};

std::optional<MeshBounds> UnitBounds(MeshHandle mesh) {
  if (mesh == KNOWN) return MeshBounds{{0, 0, 0}, 0.5f};
  return std::nullopt;
}

MeshDraw DrawAt(const glm::vec3& position, BlendMode blend = BlendMode::Opaque, int layer = 0) {
  MeshDraw draw;
  draw.mesh = KNOWN;
  draw.world = glm::translate(glm::mat4(1.0f), position);
  draw.material.blend = blend;
  draw.layer = layer;
  return draw;
}

// A camera at the origin looking along +Z.
RenderFrame FrameWithCamera() {
  RenderFrame frame;
  frame.screenSize = {640, 480};
  frame.cameras.emplace_back();
  return frame;
}

TEST(FramePlanTest, TextureCamerasComeFirstThenByOrder) {
  RenderFrame frame;
  for (const auto& [order, target] : std::vector<std::pair<int, std::uint32_t>>{{5, 0}, {-1, 0}, {9, 7}, {0, 8}, {-1, 0}}) {
    Camera camera;
    camera.order = order;
    camera.target = TextureHandle{target};
    frame.cameras.push_back(camera);
  }
  EXPECT_EQ(CameraOrder(frame), (std::vector<std::size_t>{3, 2, 1, 4, 0}));
}

TEST(FramePlanTest, OpaqueNearToFarTransparentFarToNear) {
  RenderFrame frame = FrameWithCamera();
  frame.meshes = {DrawAt({0, 0, 9}), DrawAt({0, 0, 3}), DrawAt({0, 0, 6}, BlendMode::Alpha),
                  DrawAt({0, 0, 2}, BlendMode::Additive), DrawAt({0, 0, 5})};
  frame.texts.push_back({.position = {0, 0, 4}});
  frame.particles.push_back({.origin = {0, 0, 8}, .particles = {BillboardParticle{}}});
  frame.particles.push_back({.origin = {0, 0, 1}});  // no particles: nothing to draw

  CameraPlan plan;
  PlanCamera(frame, 0, frame.screenSize, UnitBounds, plan);
  EXPECT_EQ(plan.opaque, (std::vector<std::uint32_t>{1, 4, 0}));
  ASSERT_EQ(plan.transparent.size(), 4u);
  const std::pair<DrawKind, std::uint32_t> expected[] = {
      {DrawKind::Particles, 0}, {DrawKind::Mesh, 2}, {DrawKind::Text, 0}, {DrawKind::Mesh, 3}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plan.transparent[i].kind, expected[i].first) << i;
    EXPECT_EQ(plan.transparent[i].index, expected[i].second) << i;
  }
}

TEST(FramePlanTest, LeavesOutOtherLayersUnseenAndUnknownMeshes) {
  RenderFrame frame = FrameWithCamera();
  frame.cameras[0].layerMask = LayerBit(0) | LayerBit(2);
  frame.meshes = {DrawAt({0, 0, 5}, BlendMode::Opaque, 1),  // layer not seen
                  DrawAt({0, 0, -5}),                         // behind the camera
                  DrawAt({40, 0, 5}),                         // far off to the side
                  DrawAt({0.0f, 0.0f, 0.2f}),                 // touching the near plane
                  DrawAt({0, 0, 5}, BlendMode::Opaque, 2)};
  MeshDraw unknown = DrawAt({0, 0, 5});
  unknown.mesh = UNKNOWN;
  frame.meshes.push_back(unknown);
  frame.sprites.push_back({.layer = 1});

  CameraPlan plan;
  PlanCamera(frame, 0, frame.screenSize, UnitBounds, plan);
  EXPECT_EQ(plan.opaque, (std::vector<std::uint32_t>{3, 4}));
  EXPECT_TRUE(plan.transparent.empty());
  EXPECT_EQ(plan.culled, 2);
  EXPECT_EQ(plan.missing, 1);
}

TEST(FramePlanTest, ScaledMeshesAreCulledByTheirScaledBounds) {
  RenderFrame frame = FrameWithCamera();
  // Just outside the right edge of the view for a unit mesh, inside when scaled by 8.
  MeshDraw draw = DrawAt({7, 0, 5});
  frame.meshes = {draw};
  draw.world = glm::scale(draw.world, glm::vec3(8.0f));
  frame.meshes.push_back(draw);
  CameraPlan plan;
  PlanCamera(frame, 0, frame.screenSize, UnitBounds, plan);
  EXPECT_EQ(plan.opaque, (std::vector<std::uint32_t>{1}));
}

// A ground reaching far behind goes after the small things on it even when its centre is nearer,
// so the depth test spares the ground's pixels that they hide.
TEST(FramePlanTest, BigOpaqueDrawsGoAfterTheSmallOnesTheyReachBehind) {
  RenderFrame frame = FrameWithCamera();
  MeshDraw ground = DrawAt({0, -2, 4});
  ground.world = glm::scale(ground.world, glm::vec3(30.0f, 0.2f, 30.0f));
  frame.meshes = {ground, DrawAt({0, 0, 6}), DrawAt({1, 0, 5})};
  CameraPlan plan;
  PlanCamera(frame, 0, frame.screenSize, UnitBounds, plan);
  EXPECT_EQ(plan.opaque, (std::vector<std::uint32_t>{2, 1, 0}));
}

TEST(FramePlanTest, KeepsTheNearestPointLightsWhenThereAreTooMany) {
  RenderFrame frame = FrameWithCamera();
  for (int i = 0; i < MAX_POINT_LIGHTS + 4; ++i) {
    // Light i is i + 1 units away with range 1: light 0 reaches the camera.
    frame.lighting.points.push_back({.position = {0, 0, float(i + 1)}, .range = 1.0f});
  }
  frame.lighting.points[3].intensity = 0.0f;  // off lights never count
  CameraPlan plan;
  PlanCamera(frame, 0, frame.screenSize, UnitBounds, plan);
  ASSERT_EQ(plan.pointLights.size(), static_cast<std::size_t>(MAX_POINT_LIGHTS));
  EXPECT_EQ(plan.pointLights.front(), 0u);
  EXPECT_EQ(std::count(plan.pointLights.begin(), plan.pointLights.end(), 3u), 0);
  EXPECT_EQ(plan.pointLights.back(), static_cast<std::uint32_t>(MAX_POINT_LIGHTS));
}

}  // namespace
}  // namespace lf

// Camera axes, projections and screen conversions.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {
namespace {

// The centre is pixel (400, 300), and the aspect ratio is 4:3.
constexpr glm::ivec2 SCREEN{800, 600};

TEST(CameraTest, SeesAlongItsForwardWithRightAndUpOnScreen) {
  Camera camera;
  camera.position = {0, 0, -10};
  const auto center = camera.WorldToScreen({0, 0, 0}, SCREEN);
  ASSERT_TRUE(center.has_value());
  EXPECT_NEAR(center->x, 400.0f, 1e-3f);
  EXPECT_NEAR(center->y, 300.0f, 1e-3f);
  // The z result is the distance in front of the camera in world units, here from z = -10 to 0.
  EXPECT_NEAR(center->z, 10.0f, 1e-4f);
  // +X (the camera's right) appears to the right, +Y above (smaller pixel y).
  EXPECT_GT(camera.WorldToScreen({1, 0, 0}, SCREEN)->x, 400.0f);
  EXPECT_LT(camera.WorldToScreen({0, 1, 0}, SCREEN)->y, 300.0f);
  EXPECT_FALSE(camera.WorldToScreen({0, 0, -20}, SCREEN).has_value()) << "behind the camera";
}

TEST(CameraTest, TurnedCameraKeepsItsAxesOnScreen) {
  Camera camera;
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // forward becomes +X
  EXPECT_LT(glm::distance(camera.forward(), glm::vec3(1, 0, 0)), 1e-5f);
  // The camera stays at its default position, so offsets built from its own axes serve directly as
  // world points.
  const glm::vec3 ahead = camera.forward() * 5.0f;
  EXPECT_NEAR(camera.WorldToScreen(ahead, SCREEN)->x, 400.0f, 1e-3f);
  EXPECT_GT(camera.WorldToScreen(ahead + camera.right(), SCREEN)->x, 400.0f);
  EXPECT_LT(camera.WorldToScreen(ahead + camera.up(), SCREEN)->y, 300.0f);
}

TEST(CameraTest, LookAtFacesTheTargetWithUpKeptUp) {
  Camera camera;
  camera.LookAt({3, 4, -5}, {0, 1, 0});
  // The expected direction is target minus eye: (0, 1, 0) - (3, 4, -5) = (-3, -3, 5).
  EXPECT_LT(glm::distance(camera.forward(), glm::normalize(glm::vec3(-3, -3, 5))), 1e-5f);
  EXPECT_NEAR(camera.right().y, 0.0f, 1e-5f);
  EXPECT_GT(camera.up().y, 0.0f);
  // Straight down still gives a usable camera.
  camera.LookAt({0, 10, 0}, {0, 0, 0});
  EXPECT_LT(glm::distance(camera.forward(), glm::vec3(0, -1, 0)), 1e-5f);
  EXPECT_NEAR(glm::length(camera.right()), 1.0f, 1e-5f);
}

TEST(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  Camera camera;
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = 2.5f;
  // Looking straight down leaves world Y useless as an up hint, so +Z is passed and becomes the
  // top of the screen.
  camera.LookAt({0, 10, 0}, {0, 0, 0}, {0, 0, 1});  // a map camera looking down
  const auto top = camera.WorldToScreen(camera.up() * 2.5f, SCREEN);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->y, 0.0f, 1e-3f);
  // The half width is the half height times the aspect ratio, 2.5 * 800 / 600 = 3.33, which lands
  // on the right edge.
  const auto side = camera.WorldToScreen(camera.right() * 2.5f * (800.0f / 600.0f), SCREEN);
  EXPECT_NEAR(side->x, 800.0f, 1e-2f);
}

TEST(CameraTest, ScreenRaysMeetTheirWorldPoints) {
  Camera camera;
  camera.LookAt({2, 5, -8}, {0, 0, 0});
  camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
  const glm::vec3 point(1, 0.5f, 2);
  const auto pixel = camera.WorldToScreen(point, SCREEN);
  ASSERT_TRUE(pixel.has_value());
  EXPECT_GE(pixel->x, 400.0f);
  // A round trip: the pixel is in whole-screen coordinates, so both conversions must apply the
  // same viewport offset for the ray to pass through the point.
  const Ray ray = camera.ScreenPointToRay(glm::vec2(*pixel), SCREEN);
  const glm::vec3 toPoint = glm::normalize(point - ray.origin);
  EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
}

TEST(CameraTest, ViewportAndLayers) {
  Camera camera;
  camera.viewport = {0.25f, 0.5f, 0.5f, 0.5f};
  // Fractions scale by the screen size: x is 0.25 * 800 = 200, y is 0.5 * 600 = 300, and the size
  // is 400 by 300.
  EXPECT_EQ(camera.ViewportPixels(SCREEN), glm::ivec4(200, 300, 400, 300));
  camera.layerMask = LayerBit(3) | LayerBit(31);
  EXPECT_TRUE(camera.Sees(3));
  EXPECT_TRUE(camera.Sees(31));
  EXPECT_FALSE(camera.Sees(0));
  // Layers outside 0..31 have no bit in the mask and must be refused, as shifting a 32-bit value
  // by 32 or by a negative count is undefined in C++.
  EXPECT_FALSE(camera.Sees(32));
  EXPECT_FALSE(camera.Sees(-1));
}

}  // namespace
}  // namespace lf

// The icon rasteriser: each shape covers its own area (within a pixel's worth at its edges), edges
// are anti-aliased, erasing cuts holes, and nothing is painted outside the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "ui/icons/IconCanvas.h"

namespace lf {
namespace {

// Draws shapes of known size on a small square canvas and compares the painted area, added up from
// alpha, with the area that geometry gives. Coordinates run from 0 to 1 across the canvas, so the
// expected areas do not depend on SIZE. The tolerance of 0.01 equals about 41 of the 4096 pixels.
constexpr int SIZE = 64;
constexpr float PI = std::numbers::pi_v<float>;

// Painted area in icon units (sum of alpha over the pixels).
float Area(const Image& image) {
  double sum = 0.0;
  for (int y = 0; y < image.height; ++y) {
    // A half-covered pixel with alpha 128 adds about 0.5, so soft edges count by their share.
    for (int x = 0; x < image.width; ++x) sum += image.At(x, y).a / 255.0;
  }
  return static_cast<float>(sum / (image.width * image.height));
}

// One pixel strictly between clear and opaque is enough, since a hard-edged shape has only alpha 0
// and 255.
bool HasPartialPixels(const Image& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int a = image.At(x, y).a;
      if (a > 0 && a < 255) return true;
    }
  }
  return false;
}

TEST(IconCanvasTest, EachShapeCoversItsAreaWithSoftEdges) {
  // A ring's width is split around its radius: 0.3 with width 0.1 lies between 0.25 and 0.35.
  // Lines and arcs end in round caps, which together add one disc of radius 0.05. Rounded corners
  // take away (4 - PI) times the radius squared.
  const struct {
    const char* shape;
    std::function<void(IconCanvas&)> draw;
    float area;
  } cases[] = {
      {"circle", [](IconCanvas& c) { c.Circle({0.5f, 0.5f}, 0.3f); }, PI * 0.09f},
      {"ring", [](IconCanvas& c) { c.Ring({0.5f, 0.5f}, 0.3f, 0.1f); }, PI * (0.35f * 0.35f - 0.25f * 0.25f)},
      {"rounded rect", [](IconCanvas& c) { c.RoundedRect({0.2f, 0.3f}, {0.8f, 0.7f}, 0.1f); },
       0.6f * 0.4f - (4.0f - PI) * 0.01f},
      {"triangle", [](IconCanvas& c) {
         // Base 0.8 and height 0.8 give half of 0.64, which is 0.32.
         const glm::vec2 points[] = {{0.1f, 0.9f}, {0.9f, 0.9f}, {0.5f, 0.1f}};
         c.Polygon(points);
       }, 0.32f},
      {"line", [](IconCanvas& c) { c.Line({0.2f, 0.5f}, {0.8f, 0.5f}, 0.1f); }, 0.6f * 0.1f + PI * 0.0025f},
      {"half arc", [](IconCanvas& c) { c.Arc({0.5f, 0.5f}, 0.3f, 0.1f, 0.0f, PI); },
       PI * (0.35f * 0.35f - 0.25f * 0.25f) / 2.0f + PI * 0.0025f},
  };
  for (const auto& c : cases) {
    IconCanvas canvas(SIZE);
    c.draw(canvas);
    const Image image = canvas.ToImage();
    EXPECT_NEAR(Area(image), c.area, 0.01f) << c.shape;
    EXPECT_TRUE(HasPartialPixels(image)) << c.shape << " has hard edges";
  }
}

TEST(IconCanvasTest, ErasingCutsAHoleAndGreyIsKept) {
  IconCanvas canvas(SIZE);
  // The last number is a grey level and not opacity: the pixels stay fully opaque and their colour
  // becomes 128.
  canvas.Circle({0.5f, 0.5f}, 0.4f, 0.5f);
  canvas.Circle({0.5f, 0.5f}, 0.2f, 1.0f, IconCanvas::Mode::Erase);
  const Image image = canvas.ToImage();
  EXPECT_NEAR(Area(image), PI * (0.16f - 0.04f), 0.01f);
  EXPECT_EQ(image.At(SIZE / 2, SIZE / 2).a, 0);
  // 19 pixels from the centre is about 0.3 of the canvas, between the hole's 0.2 and the disc's
  // 0.4.
  const glm::u8vec4 ring = image.At(SIZE / 2, SIZE / 2 + SIZE * 3 / 10);
  EXPECT_EQ(ring.a, 255);
  EXPECT_NEAR(ring.r, 128, 1);
}

TEST(IconCanvasTest, ShapesPartlyOutsideAreCutAtTheEdgeAndEmptyPixelsAreWhite) {
  IconCanvas canvas(SIZE);
  // Centred on a corner, so just a quarter of the disc lies on the canvas.
  canvas.Circle({0.0f, 0.0f}, 0.5f);
  canvas.Line({-1.0f, 2.0f}, {2.0f, 2.0f}, 0.2f);  // wholly outside
  const Image image = canvas.ToImage();
  ASSERT_TRUE(image.valid());
  EXPECT_NEAR(Area(image), PI * 0.25f / 4.0f, 0.01f);
  const glm::u8vec4 empty = image.At(SIZE - 1, SIZE - 1);
  EXPECT_EQ(empty, glm::u8vec4(255, 255, 255, 0)) << "transparent white, so filtering leaves no dark fringe";
}

}  // namespace
}  // namespace lf

// Shimmering water: a random walk of the texture offset in steps of 1 / step, and the ripple
// texture given to a plain surface.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/fx/FxComponents.h"
#include "presentation/fx/WaterEffect.h"

namespace lf {
namespace {

// Runs the water effect on a pool built from a template and watches the texture offset of its
// surface, then checks the painted ripple picture by itself. The layer in the template moves every
// 0.2 s on a grid of 32 steps, and the fixed seed makes the walk repeat from run to run. The
// offset is read from the material, where the effect puts it, so the checks cover what is drawn
// and not only the layer's own state.
class WaterEffectTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  WaterEffectTest() {
    RegisterRenderComponents(registry_);
    RegisterFxComponents(registry_);
    WriteContent("templates/Pool.json", R"({"name": "Pool", "scale": {"x": 4, "y": 0.3, "z": 6},
      "components": [{"type": "MeshRenderer"},
                     {"type": "WaterEffect", "seed": 3, "rippleSize": 2,
                      "layers": [{"name": "_LayerTex", "time": 0.2, "step": 32}]}]})");
  }
};

bool OnStep(float value, int step) {
  const float scaled = value * static_cast<float>(step);
  return std::abs(scaled - std::round(scaled)) < 1e-4f;
}

TEST_F(WaterEffectTest, TheOffsetWandersOneStepAtATimeOnMultiplesOfTheStep) {
  NullRenderer renderer;
  RenderScene scene(runtime(), renderer);
  Node* pool = runtime().Instantiate("Pool");
  ASSERT_NE(pool, nullptr);
  runtime().Frame(0.01f);
  auto* surface = pool->GetComponent<MeshRenderer>();
  const WaterEffect::Layer& layer = pool->GetComponent<WaterEffect>()->layers.front();
  glm::vec2 previous = surface->material.textureOffset;
  EXPECT_EQ(previous, layer.offset());
  bool moved = false;
  for (int frame = 0; frame < 400; ++frame) {
    // A quarter of the layer's 0.2 s, so no single frame can hold two moves and the limit of one
    // step can be checked each time.
    runtime().Frame(0.05f);
    const glm::vec2 offset = surface->material.textureOffset;
    ASSERT_TRUE(OnStep(offset.x, 32) && OnStep(offset.y, 32)) << offset.x << ", " << offset.y;
    ASSERT_GE(offset.x, 0.0f);
    ASSERT_LT(offset.x, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
      float change = std::abs(offset[axis] - previous[axis]);
      // The offset stays in [0, 1), so a step from 31/32 to 0 looks like a change of 0.969; the
      // shorter way round is 1/32.
      change = std::min(change, 1.0f - change);  // wrapped around the texture
      ASSERT_LE(change, 1.0f / 32.0f + 1e-5f) << "one step at most per timer";
    }
    moved = moved || offset != previous;
    previous = offset;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(surface->material.texture) << "a plain surface gets the ripple texture";
  // The pool measures 4 by 6 on the ground, which at a ripple size of 2 gives 2 and 3 repeats. Its
  // height of 0.3 plays no part.
  EXPECT_EQ(surface->material.textureScale, glm::vec2(2.0f, 3.0f)) << "one repeat every 2 world units";
  pool->Destroy();
  runtime().Frame(0.01f);
  EXPECT_EQ(renderer.textureCount(), 0u) << "the ripple texture goes with its surface";
}

TEST(WaterRipples, TheRipplePictureTilesWithoutASeam) {
  const Image image = WaterEffect::PaintRipples(64);
  ASSERT_EQ(image.width, 64);
  // Four bytes a pixel, row by row; the first channel stands for the grey value.
  const auto grey = [&](int x, int y) { return static_cast<int>(image.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]); };
  int largestStep = 0;
  int wrapStep = 0;
  for (int i = 0; i < 64; ++i) {
    for (int j = 0; j + 1 < 64; ++j) {
      // i is the row for this step and the column for the one below, so one pass covers both
      // directions. The largest step inside the picture is the yardstick for the wrap.
      largestStep = std::max(largestStep, std::abs(grey(j + 1, i) - grey(j, i)));
      largestStep = std::max(largestStep, std::abs(grey(i, j + 1) - grey(i, j)));
    }
    wrapStep = std::max(wrapStep, std::abs(grey(0, i) - grey(63, i)));
    wrapStep = std::max(wrapStep, std::abs(grey(i, 0) - grey(i, 63)));
  }
  EXPECT_LE(wrapStep, largestStep + 2) << "across the wrap the picture changes no more than inside it";
  // A picture of one flat colour would pass the check above without showing anything.
  EXPECT_GT(largestStep, 0);
}

}  // namespace
}  // namespace lf

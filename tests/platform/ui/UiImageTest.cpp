// Images as quads: simple and filled (bars and radial sweeps), sprites by name, raw images of a
// camera's picture, canvas group alpha, masks, and drawing order.
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <numeric>

#include "UiTestFixture.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiRectMask.h"
#include "platform/ui/UiSpriteAtlas.h"

namespace lf {
namespace {

using test::At;
using test::Stretch;

// Checks how images become screen quads, from bare geometry up to whole canvases. The fill tests
// call the functions that cut a rectangle into its filled parts and crop the texture to match,
// with no scene at all. The fixture tests build canvases, run a frame and read the resulting
// quads, so a changed field shows up only after another Frame. Quads come in drawing order, and
// the tests rely on that when they pick them by index. Rectangles are in pixels from the top left,
// whereas At places widgets from the bottom left.
float AreaOf(const std::vector<ScreenRect>& parts) {
  return std::accumulate(parts.begin(), parts.end(), 0.0f, [](float sum, const ScreenRect& r) { return sum + r.width * r.height; });
}

// AppendFilledParts adds to the vector it is given, so a fresh one per call keeps the cases apart.
std::vector<ScreenRect> Parts(const ScreenRect& rect, const UiFill& fill) {
  std::vector<ScreenRect> parts;
  AppendFilledParts(rect, fill, parts);
  return parts;
}

// Compares with a tolerance of a thousandth of a pixel, as sweep edges and scaled rectangles are
// computed in floats.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// Right edge 300, bottom edge 150, centre (200, 100). It is wider than tall, so swapped axes would
// show.
const ScreenRect BOX{100, 50, 200, 100};

TEST(UiFillTest, BarsFillFromTheirOrigin) {
  struct Case {
    const char* label;
    UiFill fill;
    std::vector<ScreenRect> expected;
  };
  // A fill from the far side moves the near edge: 0.25 from the right is 50 pixels wide and starts
  // at 300 - 50 = 250. An amount of 0 gives no part at all, and 7 is held to 1.
  const Case cases[] = {
      {"horizontal 0", {UiFillMethod::Horizontal, UiFillOrigin::Left, 0.0f}, {}},
      {"horizontal 0.5 from the left", {UiFillMethod::Horizontal, UiFillOrigin::Left, 0.5f}, {{100, 50, 100, 100}}},
      {"horizontal 0.25 from the right", {UiFillMethod::Horizontal, UiFillOrigin::Right, 0.25f}, {{250, 50, 50, 100}}},
      {"horizontal 1", {UiFillMethod::Horizontal, UiFillOrigin::Left, 1.0f}, {BOX}},
      {"vertical 0.5 from the bottom", {UiFillMethod::Vertical, UiFillOrigin::Bottom, 0.5f}, {{100, 100, 200, 50}}},
      {"vertical 0.3 from the top", {UiFillMethod::Vertical, UiFillOrigin::Top, 0.3f}, {{100, 50, 200, 30}}},
      {"above 1 is full", {UiFillMethod::Vertical, UiFillOrigin::Top, 7.0f}, {BOX}},
      {"radial 0", {UiFillMethod::Radial360, UiFillOrigin::Top, 0.0f}, {}},
      {"radial 1", {UiFillMethod::Radial360, UiFillOrigin::Top, 1.0f}, {BOX}},
      // Identical strips merge, so a half sweep is one rectangle.
      {"radial 0.5 from the top, clockwise: the right half", {UiFillMethod::Radial360, UiFillOrigin::Top, 0.5f}, {{200, 50, 100, 100}}},
      {"radial 0.5 from the top, anticlockwise: the left half",
       {UiFillMethod::Radial360, UiFillOrigin::Top, 0.5f, false}, {{100, 50, 100, 100}}},
      {"radial 0.5 from the left, clockwise: the top half", {UiFillMethod::Radial360, UiFillOrigin::Left, 0.5f}, {{100, 50, 200, 50}}},
      {"radial 0.25 from the top: the top-right quarter", {UiFillMethod::Radial360, UiFillOrigin::Top, 0.25f}, {{200, 50, 100, 50}}},
  };
  for (const Case& c : cases) {
    const std::vector<ScreenRect> parts = Parts(BOX, c.fill);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(parts.size(), c.expected.size()) << c.label;
    for (std::size_t i = 0; i < parts.size(); ++i) ExpectRect(parts[i], c.expected[i], c.label);
  }
}

TEST(UiFillTest, RadialSweepCoversItsAngleAndStaysInsideTheRect) {
  const ScreenRect square{0, 0, 100, 100};
  // In a square, an eighth of the turn from the top is the triangle up to the top-right corner.
  for (const auto& [amount, area] : {std::pair{0.125f, 1250.0f}, std::pair{0.75f, 7500.0f}, std::pair{0.875f, 8750.0f}}) {
    // The eighth is a right triangle with legs of 50 pixels, 50 × 50 / 2 = 1250. The square holds
    // eight of these, so six give 7500 and seven give 8750.
    const std::vector<ScreenRect> parts = Parts(square, {UiFillMethod::Radial360, UiFillOrigin::Top, amount});
    EXPECT_NEAR(AreaOf(parts), area, 100.0f) << amount;  // strips of 2 pixels approximate the edge
    // However fine the edge, the number of rectangles has a ceiling, which bounds the quads a
    // sweep can cost.
    EXPECT_LE(parts.size(), 2u * MAX_STRIPS) << amount;
    for (const ScreenRect& part : parts) {
      EXPECT_GE(part.x, -1e-3f);
      EXPECT_LE(part.x + part.width, 100 + 1e-3f);
      EXPECT_GE(part.y, -1e-3f);
      EXPECT_LE(part.y + part.height, 100 + 1e-3f);
    }
  }
  // The eighth lies right of the centre line and above the middle.
  for (const ScreenRect& part : Parts(square, {UiFillMethod::Radial360, UiFillOrigin::Top, 0.125f})) {
    EXPECT_GE(part.x, 50 - 1e-3f);
    EXPECT_LE(part.y + part.height, 50 + 1e-3f);
  }
  // Three quarters leave exactly the top-left quarter empty.
  for (const ScreenRect& part : Parts(square, {UiFillMethod::Radial360, UiFillOrigin::Top, 0.75f})) {
    // A part may start left of the centre or above it, but not both, as that would put it in the
    // empty quarter.
    EXPECT_FALSE(part.x < 50 - 1e-3f && part.y < 50 - 1e-3f) << part.x << "," << part.y;
  }
}

TEST(UiFillTest, PartsShowTheMatchingPartOfTheTexture) {
  const UvRect uv{{0.5f, 0.0f}, {1.0f, 0.5f}};
  // The part is the left half of BOX, so it gets the left half of the u range 0.5 to 1, which ends
  // at 0.75. Its full height keeps v from 0 to 0.5.
  const UvRect left = PartUv(BOX, uv, {100, 50, 100, 100});
  EXPECT_FLOAT_EQ(left.min.x, 0.5f);
  EXPECT_FLOAT_EQ(left.max.x, 0.75f);
  EXPECT_FLOAT_EQ(left.min.y, 0.0f);
  EXPECT_FLOAT_EQ(left.max.y, 0.5f);
  // The top quarter of the screen rect is the top quarter of the texture part (v grows upwards).
  const UvRect top = PartUv(BOX, uv, {100, 50, 200, 25});
  // A quarter of the v range of 0.5 is 0.125. Taken from the upper end, it starts at 0.5 - 0.125 =
  // 0.375.
  EXPECT_FLOAT_EQ(top.min.y, 0.375f);
  EXPECT_FLOAT_EQ(top.max.y, 0.5f);
}

class UiImageTest : public test::UiFixture {};

TEST_F(UiImageTest, DrawsCanvasesBottomFirstAndSiblingsInOrder) {
  // Made first but with the higher sort order, so its image has to come out as the last quad.
  UiCanvas* top = AddCanvas("Top", 5);
  UiCanvas* bottom = AddCanvas("Bottom", 0);
  AddImage(top->node(), "TopImage", At(0, 0, 10, 10), {1, 0, 0, 1});
  AddImage(bottom->node(), "First", At(0, 0, 10, 10), {0, 1, 0, 1});
  UiImage* second = AddImage(bottom->node(), "Second", At(0, 0, 10, 10), {0, 0, 1, 1});
  AddImage(second->node(), "Child", At(0, 0, 5, 5), {1, 1, 0, 1});
  // This keeps the parent of the new image, which is the canvas node, and the next line looks the
  // image up from there.
  Node* hidden = AddImage(bottom->node(), "Hidden", At(0, 0, 10, 10))->node().parent();
  hidden->Find("Hidden")->SetActive(false);
  Frame();
  // Five images were added, and the inactive one gives no quad. The child follows its parent
  // Second, before the next canvas begins.
  ASSERT_EQ(quads().size(), 4u);
  EXPECT_EQ(quads()[0].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(quads()[1].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(quads()[2].color, glm::vec4(1, 1, 0, 1));
  EXPECT_EQ(quads()[3].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(uiRenderer().lastQuadCount(), 4u);
}

TEST_F(UiImageTest, ADisabledCanvasHidesItsScreenEvenInsideAnother) {
  UiCanvas* root = AddCanvas("Root");
  AddImage(root->node(), "Background", At(0, 0, 100, 100), {0, 0, 1, 1});
  Node* screenNode = runtime().scene().CreateNode("Inventory", &root->node());
  auto* inventory = screenNode->AddComponent<UiCanvas>();
  inventory->scaling.mode = UiScaleMode::ConstantPixelSize;
  inventory->sortOrder = 1;
  AddImage(*screenNode, "Panel", At(0, 0, 50, 50), {1, 0, 0, 1});
  Frame();
  ASSERT_EQ(quads().size(), 2u);
  EXPECT_EQ(quads()[1].color, glm::vec4(1, 0, 0, 1));
  // Pixel (10, 590) is 10 units from the left and from the bottom, inside both Panel and
  // Background, so the answer depends on order alone.
  EXPECT_EQ(events().Raycast({10, 590})->graphic->node().name(), "Panel");

  inventory->SetEnabled(false);
  Frame();
  // The panel must vanish with its canvas. Walking up past the disabled canvas to Root would still
  // draw it, now as one of Root's images.
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_EQ(quads()[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(events().Raycast({10, 590})->graphic->node().name(), "Background");
}

TEST_F(UiImageTest, FilledImageDrawsItsFilledPartWithCroppedUvs) {
  UiCanvas* canvas = AddCanvas("Hud");
  UiImage* bar = AddImage(canvas->node(), "Bar", At(100, 450, 200, 100));  // top-left at (100, 50) px
  bar->sprite.texture = renderer.CreateTexture(Image::Filled(4, 4, glm::vec4(1)));
  bar->type = UiImageType::Filled;
  bar->fill = {UiFillMethod::Horizontal, UiFillOrigin::Left, 0.5f};
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  ExpectRect(quads()[0].rect, {100, 50, 100, 100}, "half bar");
  // The texture is cropped along with the rectangle, so a half-full bar shows half the picture
  // instead of squeezing it all in.
  EXPECT_FLOAT_EQ(quads()[0].uv.max.x, 0.5f);
  EXPECT_EQ(quads()[0].texture, bar->sprite.texture);

  bar->fill.amount = 0.0f;
  Frame();
  // An empty fill gives no quad rather than one of zero width.
  EXPECT_TRUE(quads().empty());

  // Without a direction given, the sweep runs clockwise, so half a turn from the top is the right
  // half, starting at the centre x of 200.
  bar->fill = {UiFillMethod::Radial360, UiFillOrigin::Top, 0.5f};
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  ExpectRect(quads()[0].rect, {200, 50, 100, 100}, "half sweep");
}

TEST_F(UiImageTest, NamedSpritesComeFromTheSpriteAtlas) {
  UiSpriteAtlas atlas;
  const TextureHandle sheet = renderer.CreateTexture(Image::Filled(64, 32, glm::vec4(1)));
  // The rectangle is in pixels from the sheet's top left. Across, 16 / 64 to 32 / 64 gives u from
  // 0.25 to 0.5, and the upper 16 of 32 rows give v from 0.5 to 1.
  atlas.AddFromSheet("icons/potion", sheet, {64, 32}, {16, 0, 16, 16});
  runtime().SetService<UiSpriteAtlas>(&atlas);
  UiCanvas* canvas = AddCanvas("Hud");
  UiImage* icon = AddImage(canvas->node(), "Icon", At(0, 0, 32, 32));
  icon->spriteName = "icons/potion";
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_EQ(quads()[0].texture, sheet);
  EXPECT_FLOAT_EQ(quads()[0].uv.min.x, 0.25f);
  EXPECT_FLOAT_EQ(quads()[0].uv.max.x, 0.5f);
  EXPECT_FLOAT_EQ(quads()[0].uv.min.y, 0.5f);  // the sheet's top row is v = 1
  EXPECT_FLOAT_EQ(quads()[0].uv.max.y, 1.0f);
  // The atlas is a local of this test and the runtime outlives it, so the service is cleared
  // before its pointer dangles.
  runtime().SetService<UiSpriteAtlas>(nullptr);
}

TEST_F(UiImageTest, CanvasGroupsMultiplyAlphaOverTheirSubtree) {
  UiCanvas* canvas = AddCanvas("Panel");
  canvas->node().AddComponent<UiCanvasGroup>()->alpha = 0.5f;
  UiImage* inner = AddImage(canvas->node(), "Inner", Stretch(), {1, 1, 1, 0.8f});
  inner->node().AddComponent<UiCanvasGroup>()->alpha = 0.5f;
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  // 0.8 × 0.5 × 0.5 = 0.2: the image's own alpha, the group on its own node and the group on the
  // canvas all multiply.
  EXPECT_FLOAT_EQ(quads()[0].color.a, 0.2f);

  canvas->node().GetComponent<UiCanvasGroup>()->alpha = 0.0f;
  Frame();
  // At zero alpha the quad is left out altogether, not drawn invisibly.
  EXPECT_TRUE(quads().empty());
}

TEST_F(UiImageTest, MasksClipTheirSubtree) {
  UiCanvas* canvas = AddCanvas("List");
  Node* viewport = AddWidget(canvas->node(), "Viewport", At(0, 500, 100, 100));  // pixels (0, 0)–(100, 100)
  viewport->AddComponent<UiRectMask>();
  AddImage(*viewport, "Inside", At(10, 10, 20, 20));
  AddImage(*viewport, "Across", At(80, 50, 40, 20));
  AddImage(*viewport, "Outside", At(150, 0, 20, 20));
  Frame();
  // Outside starts at x = 150, past the mask's edge at 100, and is dropped. Across spans 80 to 120
  // and stays.
  ASSERT_EQ(quads().size(), 2u);
  EXPECT_FALSE(quads()[0].clip);  // wholly inside: no cutting needed
  ASSERT_TRUE(quads()[1].clip);
  // The quad carries the mask's whole rectangle, not the overlap with its own, and leaves the
  // cutting to the renderer.
  ExpectRect(*quads()[1].clip, {0, 0, 100, 100}, "clip of the mask");
}

TEST_F(UiImageTest, RawImageShowsACamerasPicture) {
  Node* cameraNode = runtime().scene().CreateNode("MapCamera");
  auto* camera = cameraNode->AddComponent<CameraComponent>();
  camera->targetSize = glm::ivec2(64, 64);
  camera->SetEnabled(false);
  camera->SetEnabled(true);  // the target is made when the camera becomes active with a size
  UiCanvas* canvas = AddCanvas("Map");
  auto* picture = AddWidget(canvas->node(), "Picture", At(0, 0, 64, 64))->AddComponent<UiRawImage>();
  picture->uvRect = {{0.25f, 0.25f}, {0.75f, 0.75f}};
  // The image is tied to the camera, not to a texture handle, and the quad must end up with that
  // camera's target.
  picture->SetTextureCamera(camera);
  Frame();
  ASSERT_TRUE(camera->targetTexture());
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_EQ(quads()[0].texture, camera->targetTexture());
  // A raw image passes its uvRect on to the quad, here the middle half of the picture.
  EXPECT_FLOAT_EQ(quads()[0].uv.min.x, 0.25f);
}

}  // namespace
}  // namespace lf

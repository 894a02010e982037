// Texts: one glyph quad per inked character over the glyph atlas texture, placed inside the
// rectangle by the alignment, at the font size the canvas scale asks for.
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"

namespace lf {
namespace {

using test::At;

class UiTextTest : public test::UiFixture {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so a missing font gives this one
  // message and not a list of wrong glyph counts.
  void SetUp() override { ASSERT_TRUE(text.fontLoaded()) << "DejaVu Sans (fonts-dejavu-core) is needed"; }

  // The label keeps its default size, colour and alignment unless the test changes them
  // afterwards.
  UiText* AddText(UiCanvas& canvas, const std::string& value, const UiRectLayout& layout) {
    auto* label = AddWidget(canvas.node(), "Label", layout)->AddComponent<UiText>();
    label->text = value;
    return label;
  }
};

TEST_F(UiTextTest, ShortStringDrawsOneQuadPerInkedGlyphInsideItsRect) {
  UiCanvas* canvas = AddCanvas("Screen");
  UiText* label = AddText(*canvas, "Hi there", At(100, 400, 300, 100));  // pixels (100, 100)–(400, 200)
  label->color = {1, 0.5f, 0, 1};
  Frame();
  ASSERT_EQ(quads().size(), 7u);  // the space has no ink
  const TextureHandle atlas = quads()[0].texture;
  ASSERT_TRUE(atlas);
  // The null renderer keeps the uploaded image, so the texture behind the quads can be matched
  // with the text service's atlas.
  const Image* uploaded = renderer.FindTextureImage(atlas);
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->height, text.atlas().image().height);
  float previousX = 0.0f;
  for (const ScreenQuad& quad : quads()) {
    EXPECT_EQ(quad.texture, atlas);
    EXPECT_EQ(quad.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_GE(quad.rect.x, 100.0f);
    EXPECT_GT(quad.rect.x, previousX);  // left to right
    EXPECT_GE(quad.rect.y, 100.0f);
    // The rectangle's top is at pixel 600 - 400 - 100 = 100 and a line is 24 pixels high. One more
    // pixel is allowed for rounding.
    EXPECT_LE(quad.rect.y + quad.rect.height, 100.0f + 24.0f + 1.0f);  // on the first line
    previousX = quad.rect.x;
  }
  const TextLayout& layout = label->layout();
  // The layout counts the space as a character, although it gives no quad.
  EXPECT_EQ(layout.totalCharacters, 8);
  EXPECT_FALSE(layout.overflows());
  // The default font size at a scale of one pixel per unit.
  EXPECT_EQ(layout.face.pixelSize, 20);
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInTheRect) {
  UiCanvas* canvas = AddCanvas("Screen");
  UiText* label = AddText(*canvas, "OK", At(100, 400, 300, 100));
  label->horizontal = HorizontalAlign::Center;
  label->vertical = VerticalAlign::Middle;
  Frame();
  ASSERT_EQ(quads().size(), 2u);
  const float left = quads()[0].rect.x, right = quads()[1].rect.x + quads()[1].rect.width;
  // The rectangle's middle is 100 + 300 / 2 = 250. The tolerance is needed because the quads
  // enclose the ink, while alignment works with advances and line heights.
  EXPECT_NEAR((left + right) * 0.5f, 250.0f, 3.0f);
  const float middle = quads()[0].rect.y + quads()[0].rect.height * 0.5f;
  EXPECT_NEAR(middle, 150.0f, 4.0f);
}

TEST_F(UiTextTest, FontSizeFollowsTheCanvasScale) {
  screen.size = {1600, 1200};
  UiCanvas* canvas = AddCanvas("Screen");
  canvas->scaling.scaleFactor = 2.0f;
  UiText* label = AddText(*canvas, "Gold", At(0, 0, 400, 100));
  label->fontSize = 18.0f;
  // 18 units × 2 pixels per unit. No frame has run, so asking for the layout is enough to build
  // it.
  EXPECT_EQ(label->layout().face.pixelSize, 36);
  const glm::vec2 preferred = label->PreferredSize();
  // The text is measured in pixels at the scaled font size, then divided by the scale to give
  // canvas units, which is what layouts are written in.
  EXPECT_NEAR(preferred.x, text.Measure("Gold", label->PixelStyle(2.0f)).x / 2.0f, 1e-4f);
  EXPECT_GT(preferred.y, 18.0f);
}

TEST_F(UiTextTest, WrapsInsideItsWidthAndCutsWhatDoesNotFit) {
  UiCanvas* canvas = AddCanvas("Screen");
  UiText* label = AddText(*canvas, "The lantern flickers as you descend into the crypt", At(0, 0, 120, 50));
  const TextLayout& layout = label->layout();
  // Two lines take 48 pixels. A third would need 72, so the rest of the text is cut and the layout
  // reports the overflow.
  EXPECT_EQ(layout.visibleLines, 2);  // 24-pixel lines in 50 pixels
  EXPECT_TRUE(layout.overflows());
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 120.0f);
}

TEST_F(UiTextTest, GroupAlphaFadesTheGlyphs) {
  UiCanvas* canvas = AddCanvas("Screen");
  // The group sits on the canvas node, above the label, so its alpha reaches the glyphs from a
  // parent: 1 × 0.25.
  canvas->node().AddComponent<UiCanvasGroup>()->alpha = 0.25f;
  AddText(*canvas, "A", At(0, 0, 100, 50));
  Frame();
  ASSERT_EQ(quads().size(), 1u);
  EXPECT_FLOAT_EQ(quads()[0].color.a, 0.25f);
}

}  // namespace
}  // namespace lf

// The preview forms of a layout: text, JSON and picture.
#include "generation/layout/LayoutOutput.h"

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace lf {
namespace {

// x grows to the right, y upward: the bottom line is y = 0.
constexpr const char* TEXT =
    "S..\n"
    "#.K\n"
    "###\n";

TEST(LayoutOutputTest, TextReadsBackAndPutsTheLargestYOnTop) {
  const std::optional<Layout> layout = LayoutFromText(TEXT);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->width, 3);
  EXPECT_EQ(layout->height, 3);
  EXPECT_EQ(layout->At(0, 2), 3);
  EXPECT_EQ(layout->At(2, 1), 2);
  EXPECT_EQ(layout->At(1, 0), 1);
  EXPECT_EQ(layout->At(1, 1), 0);
  EXPECT_EQ(LayoutToText(*layout), TEXT);

  EXPECT_FALSE(LayoutFromText("##\n#\n"));   // ragged
  EXPECT_FALSE(LayoutFromText("#x\n##\n"));  // unknown cell
  EXPECT_EQ(LayoutToText(Layout()), "");
}

TEST(LayoutOutputTest, JsonIndexesCellsByXThenY) {
  const Layout layout = *LayoutFromText(TEXT);
  const std::optional<Json> json = json::Parse(LayoutToJson(layout));
  ASSERT_TRUE(json);
  EXPECT_EQ(json::Dump(*json), R"({"cells":[[1,1,3],[1,0,0],[1,2,0]]})");
  EXPECT_EQ(LayoutToJson(Layout()), R"({"cells":[]})");
}

TEST(LayoutOutputTest, ImageColoursCellsByKindAndDrawsDoorsBetweenNeighbours) {
  const Layout layout = *LayoutFromText(TEXT);
  const int cell = 12;
  const PreviewImage image = RenderLayoutImage(layout, cell);
  ASSERT_EQ(image.width, 3 * cell);
  ASSERT_EQ(image.height, 3 * cell);
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height * 4));
  // Pixel of the centre of cell (x, y); image rows run from the top.
  const auto centre = [&](int x, int y) { return image.At(x * cell + cell / 2, (2 - y) * cell + cell / 2); };
  const PreviewImage::Color background = PREVIEW_BACKGROUND;
  EXPECT_EQ(centre(1, 1), background);
  EXPECT_NE(centre(0, 0), background);
  EXPECT_NE(centre(0, 2), centre(0, 0));  // special and corridor differ
  EXPECT_NE(centre(2, 1), centre(0, 0));  // key and corridor differ
  // Between (0, 0) and (1, 0) a door crosses the shared edge; between (0, 2) and (1, 2) there is none.
  const int bottomRowMiddle = 2 * cell + cell / 2;
  EXPECT_NE(image.At(cell, bottomRowMiddle), background);
  EXPECT_NE(image.At(cell - 1, bottomRowMiddle), background);
  EXPECT_EQ(image.At(cell, cell / 2), background);
  EXPECT_EQ(image.At(cell - 1, cell / 2), background);
}

}  // namespace
}  // namespace lf

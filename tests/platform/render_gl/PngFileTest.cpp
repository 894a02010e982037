// PNG writing and reading.
#include "platform/render_gl/PngFile.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// The image is 5 by 3 with two odd pixels in opposite corners, (0, 0) and (4, 2), so swapped sides
// or a flipped row order would break the comparison. The alpha of 128 shows whether transparency
// survives the round trip.
TEST(PngFileTest, WritesAndReadsBackEveryPixel) {
  test::TempDir dir;
  Image image = Image::Filled(5, 3, {0.2f, 0.4f, 0.6f, 1.0f});
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(4, 2, {0, 255, 0, 128});
  ASSERT_TRUE(WritePng(dir.path() / "picture.png", image));
  const auto read = ReadPng(dir.path() / "picture.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 5);
  EXPECT_EQ(read->height, 3);
  EXPECT_EQ(read->pixels, image.pixels);
}

TEST(PngFileTest, ReportsWhatItCannotDo) {
  test::TempDir dir;
  LogCapture log;
  // The folder "missing" is never made, so the write has to fail instead of creating it.
  EXPECT_FALSE(WritePng(dir.path() / "missing" / "folder.png", Image::Filled(2, 2, glm::vec4(1))));
  EXPECT_FALSE(WritePng(dir.path() / "empty.png", Image{}));
  EXPECT_FALSE(ReadPng(dir.path() / "nothing.png").has_value());
  // Three failing calls, three lines in all: a failure that logged twice or stayed silent would
  // change the count.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("PNG could not be written: " + (dir.path() / "missing" / "folder.png").string()));
  EXPECT_TRUE(log.Contains("PNG not written, the image is empty: " + (dir.path() / "empty.png").string()));
}

}  // namespace
}  // namespace lf

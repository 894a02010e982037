// A hidden offscreen window shared by the OpenGL tests of one suite, and pixel helpers.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/window/Window.h"

namespace lf::test {

// Opens one window per suite; each test is skipped with the reason when no OpenGL 3.3 context
// can be had (no video device, a driver without 3.3).
class GlTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static Window& window() { return *window_; }
  static Renderer& renderer() { return window_->renderer(); }
  static glm::ivec2 screen() { return window_->drawableSize(); }

 private:
  static std::unique_ptr<Window> window_;
  static std::string error_;
};

float Luminance(glm::u8vec4 pixel);
// Standard deviation of the luminance over the image: 0 for a flat picture.
float LuminanceSpread(const Image& image);
// True when every channel is within tolerance.
bool Near(glm::u8vec4 pixel, glm::u8vec4 expected, int tolerance = 2);

}  // namespace lf::test

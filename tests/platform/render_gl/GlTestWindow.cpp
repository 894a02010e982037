// Shared OpenGL test window.
#include "GlTestWindow.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>

namespace lf::test {

std::unique_ptr<Window> GlTest::window_;
std::string GlTest::error_;

void GlTest::SetUpTestSuite() {
  // Mesa's driver leaks a little per OpenGL context (suppressed in lsan.supp). Holding the video
  // subsystem and the GL library for the whole run keeps the driver loaded, so the leak checker
  // can name it instead of reporting an unknown module.
  static const bool keepDriverLoaded =
      SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)keepDriverLoaded;
  WindowConfig config;
  config.title = "Lanternfall render test";
  config.size = {960, 540};
  config.multisamples = 4;
  config.hidden = true;
  config.vsync = false;
  config.highDpi = false;
  window_ = Window::Open(config, error_);
}

void GlTest::TearDownTestSuite() { window_.reset(); }

void GlTest::SetUp() {
  if (!window_) {
    GTEST_SKIP() << "No OpenGL 3.3 window could be opened (SDL_VIDEODRIVER="
                 << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "unset") << "): " << error_;
  }
}

float Luminance(glm::u8vec4 pixel) { return 0.2126f * pixel.r + 0.7152f * pixel.g + 0.0722f * pixel.b; }

float LuminanceSpread(const Image& image) {
  double sum = 0.0, squares = 0.0;
  const double count = static_cast<double>(image.width) * image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double value = Luminance(image.At(x, y));
      sum += value;
      squares += value * value;
    }
  }
  const double mean = sum / count;
  return static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)));
}

bool Near(glm::u8vec4 pixel, glm::u8vec4 expected, int tolerance) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(static_cast<int>(pixel[i]) - static_cast<int>(expected[i])) > tolerance) return false;
  }
  return true;
}

}  // namespace lf::test

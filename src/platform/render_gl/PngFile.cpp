// PNG reading and writing through stb (the system library holds the implementations).
#include "platform/render_gl/PngFile.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace lf {

bool WritePng(const std::filesystem::path& path, const Image& image) {
  if (!image.valid()) {
    Log::Warning("PNG not written, the image is empty: " + path.string());
    return false;
  }
  // The last argument is the distance between rows in bytes: 4 per pixel, without padding. stb
  // returns 0 on failure.
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
    Log::Warning("PNG could not be written: " + path.string());
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb expand grey or RGB files to RGBA; channels receives the file's
  // own count and is not used.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    Log::Warning("PNG could not be read: " + path.string() + " (" + stbi_failure_reason() + ")");
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  // The pixels are copied because stb's buffer has to be released with stbi_image_free.
  image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace lf

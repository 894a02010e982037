// PNG files for screenshots and test images.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/Image.h"

namespace lf {

// Writes image as an RGBA PNG; false (and a warning) when it cannot.
bool WritePng(const std::filesystem::path& path, const Image& image);
// Reads a PNG (or any image stb reads) as RGBA; nothing (and a warning) when it cannot.
std::optional<Image> ReadPng(const std::filesystem::path& path);

}  // namespace lf

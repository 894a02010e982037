// Textures and render targets.
#include "platform/render_gl/GlTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lf {

namespace {

// OpenGL's first row is the bottom one; images list the top row first.
std::vector<std::uint8_t> FlipRows(const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<std::uint8_t> flipped(pixels.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // Row y goes to height - 1 - y, so with height 4 row 0 lands in row 3 and row 3 in row 0.
    // Flipping twice restores the order, which is why uploads and readbacks share this function.
    // pixels must hold width * height * 4 bytes.
    std::memcpy(flipped.data() + row * (height - 1 - y), pixels.data() + row * y, row);
  }
  return flipped;
}

}  // namespace

GlTexture::GlTexture(const Image& image, const TextureOptions& options) {
  Create(options);
  Upload(image);
}

GlTexture::GlTexture(glm::ivec2 size, const TextureOptions& options) : size_(size) {
  Create(options);
  // Null data only reserves storage; the pixels are undefined until the clear below. The call
  // reaches this texture because Create leaves it bound.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  // Attaching and clearing need the new framebuffer bound, so the current binding is kept and put
  // back at the end.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Failure does not throw: callers have to ask complete(). Uploaded textures never get here and
  // keep the default true.
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A new target starts transparent black rather than with whatever memory it got.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Neither filter uses mipmaps, so level 0 alone makes a usable texture. Both constructors rely on
// the texture still being bound afterwards.
void GlTexture::Create(const TextureOptions& options) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const GLint filter = options.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = options.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The GL context must be current here. Plain textures have no framebuffer or depth buffer, so
// those ids are still 0.
GlTexture::~GlTexture() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
}

void GlTexture::Upload(const Image& image) {
  // Level 0 is specified anew, so the image may differ in size from the last one while id() stays
  // the same.
  size_ = {image.width, image.height};
  const std::vector<std::uint8_t> rows = FlipRows(image.pixels, image.width, image.height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

void GlTexture::Bind(GLenum unit) const {
  // unit is an enum such as GL_TEXTURE0, not an index, and it remains the active unit afterwards.
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

Image ReadFramebuffer(glm::ivec2 size) {
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.width = size.x;
  image.height = size.y;
  // The cast comes first so that the whole product is computed in std::size_t rather than int.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  image.pixels = FlipRows(rows, size.x, size.y);
  return image;
}

}  // namespace lf

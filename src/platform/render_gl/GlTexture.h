// A texture on the GPU, optionally a render target with its own framebuffer and depth buffer.
// Rows are stored bottom first, so texture coordinate (0, 0) is an image's bottom-left for
// uploaded images and render targets alike.
#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace lf {

class GlTexture {
 public:
  // image must be valid.
  GlTexture(const Image& image, const TextureOptions& options);
  // A render target of size; complete() tells whether the driver accepted it.
  GlTexture(glm::ivec2 size, const TextureOptions& options);
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  ~GlTexture();

  void Upload(const Image& image);
  void Bind(GLenum unit) const;

  GLuint id() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_; }
  bool renderTarget() const { return framebuffer_ != 0; }
  bool complete() const { return complete_; }
  glm::ivec2 size() const { return size_; }

 private:
  void Create(const TextureOptions& options);

  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  bool complete_ = true;
};

// Pixels read from the framebuffer bound for reading, turned top row first.
Image ReadFramebuffer(glm::ivec2 size);

}  // namespace lf

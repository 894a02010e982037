// A vertex buffer refilled with quads every pass (sprites, texts, particles, the screen pass),
// with a shared index buffer that turns each four vertices into two triangles.
#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/QuadBuilder.h"

namespace lf {

class GlQuadStream {
 public:
  GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;
  ~GlQuadStream();

  // Replaces the buffer's contents; vertices.size() is a multiple of QUAD_VERTICES.
  void Upload(const std::vector<QuadVertex>& vertices);
  // Draws quads [first, first + count) of the last upload.
  void Draw(std::size_t firstQuad, std::size_t quadCount) const;

 private:
  void GrowIndices(std::size_t quads);

  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  std::size_t vertexCapacity_ = 0;  // bytes
  std::size_t indexQuads_ = 0;
};

}  // namespace lf

// Streamed quads.
#include "platform/render_gl/GlQuadStream.h"

#include <algorithm>
#include <cstdint>

namespace lf {

namespace {

// Streams quads to the GPU: Upload replaces the vertices, then any number of Draw calls pick
// ranges of quads out of them. The index pattern is the same for every quad, so it is written
// ahead by GrowIndices and rebuilt only when an upload holds more quads than it covers. A new
// Upload replaces what Draw can reach, so the draws of one batch must be issued before the next
// batch goes up.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlQuadStream::GlQuadStream() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  GrowIndices(256);
}

GlQuadStream::~GlQuadStream() {
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlQuadStream::GrowIndices(std::size_t quads) {
  if (quads <= indexQuads_) return;
  // At least doubling keeps rebuilds rare: from 256 quads, a need for 300 gives 512, while a need
  // for 1000 gives exactly 1000.
  quads = std::max(quads, indexQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(quads * 6);
  for (std::uint32_t q = 0; q < quads; ++q) {
    // Quad 1 starts at vertex 4 and gets the indices 4, 5, 6 and 4, 6, 7: two triangles sharing
    // the diagonal from 4 to 6.
    const std::uint32_t v = q * QUAD_VERTICES;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  // Unbound first, so the index buffer binds below do not alter a vertex array left bound by an
  // earlier draw.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  indexQuads_ = quads;
}

void GlQuadStream::Upload(const std::vector<QuadVertex>& vertices) {
  if (vertices.empty()) return;
  GrowIndices(vertices.size() / QUAD_VERTICES);
  const std::size_t bytes = vertices.size() * sizeof(QuadVertex);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The capacity never shrinks, and it at least doubles when it has to grow.
  if (bytes > vertexCapacity_) vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
  // Fresh storage every time, so the driver need not wait for draws still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlQuadStream::Draw(std::size_t firstQuad, std::size_t quadCount) const {
  if (quadCount == 0) return;
  glBindVertexArray(vertexArray_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                 Offset(firstQuad * 6 * sizeof(std::uint32_t)));
}

}  // namespace lf

// Mesh buffers.
#include "platform/render_gl/GlMesh.h"

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lf {

namespace {

// Keeps a triangle mesh in GPU buffers and draws it with one indexed call. The constructor records
// the attribute layout in a vertex array and then fills the buffers through Upload, which can
// later replace the whole mesh without touching that layout, because the buffer names stay the
// same. Vertex is the byte layout that the attribute pointers and Upload must agree on; colours
// take their own path through UploadColors.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &colors_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, colors_);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(0));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);  // recorded in the vertex array
  glBindVertexArray(0);
  Upload(data);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &colors_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Upload(const MeshData& data) {
  std::vector<glm::vec3> computedNormals;
  const std::vector<glm::vec3>* normals = &data.normals;
  // Missing normals are computed on a copy, since data is const. The copy needs just positions and
  // indices.
  if (data.normals.empty()) {
    MeshData copy;
    copy.positions = data.positions;
    copy.indices = data.indices;
    copy.RecalculateNormals();
    computedNormals = std::move(copy.normals);
    normals = &computedNormals;
  }
  std::vector<Vertex> vertices(data.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {data.positions[i], (*normals)[i], data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i]};
  }
  vertexCount_ = vertices.size();
  indexCount_ = data.indices.size();

  // An index buffer binding belongs to the bound vertex array. Without this line the binds below
  // would change the vertex array of whichever mesh was drawn last.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (data.colors.empty()) {
    // Attribute 3 is enabled for every mesh, so the colour buffer must hold one entry per vertex
    // even when the data brings none.
    const std::vector<glm::vec4> white(vertexCount_, glm::vec4(1.0f));
    UploadColors(white);
  } else {
    UploadColors(data.colors);
  }
}

void GlMesh::UploadColors(std::span<const glm::vec4> colors) {
  glBindBuffer(GL_ARRAY_BUFFER, colors_);
  // Recoloured every frame by some callers: a dynamic buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size_bytes()), colors.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlMesh::Draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vertexArray_);
  // The caller has already chosen the program and set its uniforms; nullptr means the indices
  // start at byte 0 of the bound index buffer.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

}  // namespace lf

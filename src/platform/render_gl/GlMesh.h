// A mesh on the GPU: one vertex array with positions, normals and uvs interleaved, and colours in
// a buffer of their own so recolouring uploads only them.
#pragma once

#include <cstddef>
#include <span>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

#include "platform/render/MeshData.h"

namespace lf {

class GlMesh {
 public:
  // data must have passed MeshData::Validate.
  explicit GlMesh(const MeshData& data);
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  ~GlMesh();

  void Upload(const MeshData& data);
  // colors.size() must equal vertexCount().
  void UploadColors(std::span<const glm::vec4> colors);
  void Draw() const;

  std::size_t vertexCount() const { return vertexCount_; }
  std::size_t triangleCount() const { return indexCount_ / 3; }

 private:
  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint colors_ = 0;
  GLuint indices_ = 0;
  std::size_t vertexCount_ = 0;
  std::size_t indexCount_ = 0;
};

}  // namespace lf

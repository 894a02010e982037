// Mesh validation, normals and combining.
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/PrimitiveMeshes.h"

namespace lf {
namespace {

// Builds small meshes by hand or from the quad primitive and checks validation, normals derived
// from winding, and the merging of transformed parts. The triangle here has positions and indices
// but no normals, colours or uvs, so a test can add one faulty array or rely on the gaps being
// filled. Merged parts are found again by their vertex offset.
MeshData Triangle() {
  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh.indices = {0, 1, 2};
  return mesh;
}

TEST(MeshDataTest, ValidateNamesTheBrokenPart) {
  struct Case {
    const char* name;
    void (*breakIt)(MeshData&);
    const char* expected;
  };
  const Case cases[] = {
      {"valid", [](MeshData&) {}, ""},
      {"normals", [](MeshData& m) { m.normals = {{0, 0, 1}}; }, "normals: 1 values for 3 vertices"},
      {"colors", [](MeshData& m) { m.colors.assign(4, glm::vec4(1)); }, "colors: 4 values for 3 vertices"},
      {"uvs", [](MeshData& m) { m.uvs.assign(2, glm::vec2(0)); }, "uvs: 2 values for 3 vertices"},
      {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "indices: 4 is not a multiple of 3"},
      {"index range", [](MeshData& m) { m.indices[1] = 3; }, "indices: 3 is out of range for 3 vertices"},
  };
  for (const Case& c : cases) {
    // A fresh triangle per case keeps one breakage out of the next. With 3 vertices and 3 indices,
    // one more index makes 4, and index 3 is one past the last vertex, 2.
    MeshData mesh = Triangle();
    c.breakIt(mesh);
    EXPECT_EQ(mesh.Validate().value_or(""), c.expected) << c.name;
  }
}

TEST(MeshDataTest, RecalculatedNormalsFollowTheVisibleSide) {
  MeshData mesh = Triangle();
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals.size(), 3u);
  // (b - a) x (c - a) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  for (const glm::vec3& normal : mesh.normals) EXPECT_NEAR(glm::distance(normal, glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
}

TEST(MeshDataTest, CombinePlacesPartsInOrderAndFillsMissingAttributes) {
  MeshData bar = Triangle();  // no colours, no uvs
  MeshData border = QuadMesh();
  border.SetColor({0, 0, 0, 1});
  const MeshData combined =
      CombineMeshes({{bar}, {border, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -0.01f))}});

  ASSERT_FALSE(combined.Validate().has_value());
  ASSERT_EQ(combined.vertexCount(), 3u + 4u);
  ASSERT_EQ(combined.triangleCount(), 1u + 2u);
  // The first part keeps indices 0..2, the second is offset by the first's vertex count.
  EXPECT_EQ(combined.indices[0], 0u);
  for (std::size_t i = 3; i < combined.indices.size(); ++i) EXPECT_GE(combined.indices[i], 3u);
  // The triangle brings no colours or uvs but the border has both, so vertices 0 to 2 must be
  // filled in, with white and (0, 0). Vertex 3 is the border's first corner.
  EXPECT_EQ(combined.colors[0], glm::vec4(1.0f));
  EXPECT_EQ(combined.colors[3], glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(combined.uvs[0], glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(combined.positions[3].z, -0.01f);
}

TEST(MeshDataTest, CombineTurnsNormalsAndKeepsMirroredPartsFacingOut) {
  const MeshData quad = QuadMesh();  // faces -Z
  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  for (const glm::mat4& transform : {turned, mirrored}) {
    const MeshData combined = CombineMeshes({{quad, transform}});
    // The zero w keeps translation out of a direction. The quad's -Z becomes -X under the turn and
    // +Z under the mirror.
    const glm::vec3 expected = glm::normalize(glm::vec3(transform * glm::vec4(0, 0, -1, 0)));
    for (const glm::vec3& normal : combined.normals) EXPECT_LT(glm::distance(normal, expected), 1e-5f);
    // Correct normals alone are not enough: a mirror has a negative determinant and reverses the
    // winding, so the index order must be flipped as well for the cross product to point along the
    // expected normal.
    for (std::size_t i = 0; i < combined.indices.size(); i += 3) {
      const glm::vec3 a = combined.positions[combined.indices[i]];
      const glm::vec3 b = combined.positions[combined.indices[i + 1]];
      const glm::vec3 c = combined.positions[combined.indices[i + 2]];
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), expected), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

}  // namespace
}  // namespace lf

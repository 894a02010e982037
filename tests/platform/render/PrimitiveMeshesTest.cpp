// The primitive library: valid, outward-facing, closed where solid, of the asked size.
#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "platform/render/FramePlan.h"

namespace lf {
namespace {

constexpr float PI = 3.14159265f;

struct PrimitiveCase {
  const char* name;
  std::function<MeshData()> make;
  glm::vec3 extent;  // size of the bounding box
  bool solid;
  float measure;     // volume of a solid, area of an open surface
};

std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) { return out << c.name; }

class PrimitiveMeshesTest : public testing::TestWithParam<PrimitiveCase> {};

// Signed volume by the divergence theorem: positive and right only for a closed mesh whose
// triangles all face out.
float SignedVolume(const MeshData& mesh) {
  float volume = 0.0f;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[i]];
    const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return volume;
}

TEST_P(PrimitiveMeshesTest, IsValidWhiteAndOfTheAskedSize) {
  const MeshData mesh = GetParam().make();
  ASSERT_FALSE(mesh.Validate().has_value()) << *mesh.Validate();
  ASSERT_EQ(mesh.normals.size(), mesh.vertexCount());
  ASSERT_EQ(mesh.uvs.size(), mesh.vertexCount());
  ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
  glm::vec3 low(1e9f), high(-1e9f);
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    low = glm::min(low, mesh.positions[i]);
    high = glm::max(high, mesh.positions[i]);
    EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f);
    EXPECT_EQ(mesh.colors[i], glm::vec4(1.0f));
    EXPECT_TRUE(mesh.uvs[i].x >= 0.0f && mesh.uvs[i].x <= 1.0f && mesh.uvs[i].y >= 0.0f && mesh.uvs[i].y <= 1.0f);
  }
  EXPECT_LT(glm::distance(high - low, GetParam().extent), 1e-4f);
  EXPECT_LT(glm::length(high + low), 1e-4f) << "not centred on the origin";
}

TEST_P(PrimitiveMeshesTest, TrianglesFaceOutwardsAlongTheirNormals) {
  const MeshData mesh = GetParam().make();
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    const glm::vec3 face = glm::cross(mesh.positions[ib] - mesh.positions[ia], mesh.positions[ic] - mesh.positions[ia]);
    ASSERT_GT(glm::length(face), 0.0f) << "empty triangle " << i / 3;
    const glm::vec3 normal = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
    EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " is wound against its normals";
  }
}

float Area(const MeshData& mesh) {
  float area = 0.0f;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[i]];
    area += glm::length(glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a)) / 2.0f;
  }
  return area;
}

TEST_P(PrimitiveMeshesTest, SolidsAreClosedWithTheirVolumeSurfacesHaveTheirArea) {
  const MeshData mesh = GetParam().make();
  // Faceting with 24 segments loses about 1 % of a round body's volume.
  const float measured = GetParam().solid ? SignedVolume(mesh) : Area(mesh);
  EXPECT_NEAR(measured, GetParam().measure, GetParam().measure * 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Library, PrimitiveMeshesTest,
    testing::Values(
        PrimitiveCase{"box", [] { return BoxMesh({1, 2, 3}); }, {1, 2, 3}, true, 6.0f},
        PrimitiveCase{"sphere", [] { return SphereMesh(0.5f); }, {1, 1, 1}, true, 4.0f / 3.0f * PI * 0.125f},
        PrimitiveCase{"cylinder", [] { return CylinderMesh(0.5f, 2.0f); }, {1, 2, 1}, true, PI * 0.25f * 2.0f},
        PrimitiveCase{"cone", [] { return ConeMesh(1.0f, 3.0f); }, {2, 3, 2}, true, PI * 3.0f / 3.0f},
        PrimitiveCase{"capsule", [] { return CapsuleMesh(0.5f, 2.0f); }, {1, 2, 1}, true,
                      PI * 0.25f * 1.0f + 4.0f / 3.0f * PI * 0.125f},
        PrimitiveCase{"short capsule is a sphere", [] { return CapsuleMesh(0.5f, 0.2f); }, {1, 1, 1}, true,
                      4.0f / 3.0f * PI * 0.125f},
        PrimitiveCase{"plane", [] { return PlaneMesh({10, 4}, 5); }, {10, 0, 4}, false, 40.0f},
        PrimitiveCase{"quad", [] { return QuadMesh({2, 1}); }, {2, 1, 0}, false, 2.0f},
        PrimitiveCase{"octahedron", [] { return SphereMesh(1.0f, 4, 2); }, {2, 2, 2}, true, 4.0f / 3.0f}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) if (c == ' ') c = '_';
      return name;
    });

TEST(PrimitiveMeshesTest, FlatPiecesFaceTheirDocumentedSide) {
  for (const glm::vec3& normal : PlaneMesh().normals) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
  for (const glm::vec3& normal : QuadMesh().normals) EXPECT_EQ(normal, glm::vec3(0, 0, -1));
  // A quad's uvs put (0, 0) at its bottom-left as seen from the front (-Z, +X to the right).
  const MeshData quad = QuadMesh();
  for (std::size_t i = 0; i < quad.vertexCount(); ++i) {
    EXPECT_EQ(quad.uvs[i], glm::vec2(quad.positions[i].x + 0.5f, quad.positions[i].y + 0.5f));
  }
}

TEST(PrimitiveMeshesTest, TooFewSegmentsAreRaisedToTheMinimum) {
  for (const MeshData& mesh : {SphereMesh(1, 0, 0), CylinderMesh(1, 1, 1), ConeMesh(1, 1, -3), CapsuleMesh(1, 3, 0, 0),
                               PlaneMesh({1, 1}, 0)}) {
    EXPECT_FALSE(mesh.Validate().has_value());
    EXPECT_GT(mesh.triangleCount(), 0u);
  }
}

// The coarser builds must keep the primitive's size and sides, get cheaper level by level, and
// claim only sizes at which their outline is within half a pixel of the true circle.
TEST(PrimitiveMeshesTest, CoarserBuildsKeepTheShapeAndHoldOnlyWhereTheirOutlineDoes) {
  for (const char* name : {"sphere", "capsule", "cylinder", "cone"}) {
    SCOPED_TRACE(name);
    const std::vector<CoarserPrimitive> levels = CoarserPrimitives(name);
    ASSERT_FALSE(levels.empty());
    std::size_t previousTriangles = std::numeric_limits<std::size_t>::max();
    float previousPixels = std::numeric_limits<float>::infinity();
    for (const CoarserPrimitive& level : levels) {
      ASSERT_FALSE(level.data.Validate().has_value()) << *level.data.Validate();
      EXPECT_LT(level.data.triangleCount(), previousTriangles);
      EXPECT_LT(level.maxPixelsPerUnit, previousPixels);
      EXPECT_GT(SignedVolume(level.data), 0.0f) << "faces turned inwards";
      glm::vec3 low(1e9f), high(-1e9f);
      for (const glm::vec3& p : level.data.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
      EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f);
      EXPECT_NEAR(high.y - low.y, std::string(name) == "sphere" || std::string(name) == "cone" ? 1.0f : 2.0f, 1e-4f);
      // Seen along the axis, the outline is the widest ring; between two of its points the chord
      // cuts nearest to the axis at its middle. At the level's largest size that cut is at most
      // half a pixel deep.
      std::vector<float> angles;
      for (const glm::vec3& p : level.data.positions) {
        if (std::hypot(p.x, p.z) > 0.5f - 1e-4f) angles.push_back(std::atan2(p.z, p.x));
      }
      std::sort(angles.begin(), angles.end());
      ASSERT_GE(angles.size(), 3u);
      float widestStep = angles.front() + 2.0f * PI - angles.back();
      for (std::size_t i = 1; i < angles.size(); ++i) widestStep = std::max(widestStep, angles[i] - angles[i - 1]);
      const float cutDepth = 0.5f * (1.0f - std::cos(widestStep / 2.0f));
      EXPECT_LE(cutDepth * level.maxPixelsPerUnit, 0.5f + 1e-3f);
      previousTriangles = level.data.triangleCount();
      previousPixels = level.maxPixelsPerUnit;
    }
    // The finest is already well below the full mesh.
    EXPECT_LT(levels.front().data.triangleCount(), [&] {
      const std::string n = name;
      return (n == "sphere" ? SphereMesh() : n == "capsule" ? CapsuleMesh() : n == "cylinder" ? CylinderMesh() : ConeMesh())
          .triangleCount();
    }());
  }
  EXPECT_TRUE(CoarserPrimitives("box").empty());
  EXPECT_TRUE(CoarserPrimitives("plane").empty());
  EXPECT_TRUE(CoarserPrimitives("teapot").empty());
}

TEST(PrimitiveMeshesTest, BoundsEncloseEveryVertex) {
  const MeshData mesh = CapsuleMesh(0.3f, 1.7f);
  const MeshBounds bounds = ComputeBounds(mesh.positions);
  for (const glm::vec3& p : mesh.positions) EXPECT_LE(glm::distance(p, bounds.center), bounds.radius + 1e-5f);
  EXPECT_NEAR(bounds.radius, 0.85f, 1e-4f);
}

}  // namespace
}  // namespace lf

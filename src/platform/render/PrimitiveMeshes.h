// The primitive mesh library: box, sphere, cylinder, cone, capsule, plane and quad as MeshData.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

namespace lf {

// Every primitive is centred on the origin, white, with outward normals and uvs that show a texture
// upright from outside. Default sizes match the usual editor primitives (a unit cube, a sphere of
// diameter 1, a cylinder and capsule 2 tall, a 10 x 10 plane), so templates composed of scaled
// primitives keep their proportions. Segment counts below the minimum are raised to it.
MeshData BoxMesh(const glm::vec3& size = glm::vec3(1.0f));
MeshData SphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
MeshData CylinderMesh(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base at -height / 2, apex at +height / 2.
MeshData ConeMesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
// height is the whole length, caps included; it is raised to 2 * radius when shorter.
MeshData CapsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
// In the XZ plane facing +Y, cut into subdivisions x subdivisions cells.
MeshData PlaneMesh(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 10);
// In the XY plane facing -Z (towards a camera that looks along +Z), like a sprite.
MeshData QuadMesh(const glm::vec2& size = glm::vec2(1.0f));

// A coarser build of a round primitive and the largest size it is good for: while one unit of the
// mesh covers at most maxPixelsPerUnit pixels, its outline stays within half a pixel of a true
// circle, so it looks like the full mesh.
struct CoarserPrimitive {
  MeshData data;
  float maxPixelsPerUnit = 0.0f;
};

// The coarser builds of the primitive of that name ("sphere", "capsule", "cylinder", "cone"),
// finest first; none for the flat ones and unknown names.
std::vector<CoarserPrimitive> CoarserPrimitives(std::string_view name);

}  // namespace lf

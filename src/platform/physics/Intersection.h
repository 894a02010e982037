// Exact overlap, distance and ray tests between world-space shapes.
//
// Touching counts as overlapping: shapes whose surfaces are within CONTACT_TOLERANCE of each
// other overlap, so a contact survives the rounding of rotations and scales.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/WorldShape.h"

namespace lf {

constexpr float CONTACT_TOLERANCE = 1e-5f;

// Separating-axis test over the 15 axes of two boxes.
bool Overlaps(const WorldBox& a, const WorldBox& b);
// Closest point of the box to the sphere's centre.
bool Overlaps(const WorldBox& box, const WorldSphere& sphere);
// Exact distance from the capsule's segment to the box.
bool Overlaps(const WorldBox& box, const WorldCapsule& capsule);
bool Overlaps(const WorldSphere& a, const WorldSphere& b);
// Distance from the sphere's centre to the capsule's segment.
bool Overlaps(const WorldSphere& sphere, const WorldCapsule& capsule);
bool Overlaps(const WorldShape& shape, const WorldBox& box);
bool Overlaps(const WorldShape& shape, const WorldSphere& sphere);

glm::vec3 ClosestPoint(const WorldBox& box, const glm::vec3& point);
glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
// Smallest squared distance between any point of the segment a–b and the solid box.
float SegmentBoxDistanceSquared(const glm::vec3& a, const glm::vec3& b, const WorldBox& box);

// Distance from the point to the nearest point of the solid shape; 0 inside.
float Distance(const glm::vec3& point, const WorldShape& shape);

// Distance along the ray (unit direction) to where it first meets the solid shape, if it does
// within maxDistance; 0 when the origin is inside the shape.
std::optional<float> RayDistance(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 const WorldShape& shape);

}  // namespace lf

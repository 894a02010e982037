// Collider shapes placed in world space and their bounds.
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {

glm::quat Normalized(const glm::quat& rotation) {
  const float lengthSquared = glm::dot(rotation, rotation);
  // The test is negated so that a NaN length also takes this branch; with a plain "too small" test
  // it would pass and spread through the axes.
  if (!(lengthSquared > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return rotation * (1.0f / std::sqrt(lengthSquared));
}

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

struct Placement {
  glm::vec3 position;
  glm::mat3 axes;
  glm::vec3 scale;      // signed: a mirrored object carries its offsets to the other side
  glm::vec3 magnitude;  // what sizes scale by

  // The signed scale is applied before the rotation: at x scale -2, a local offset of 3 lands 6
  // units along the negative side of the rotated x axis.
  glm::vec3 Point(const glm::vec3& local) const { return position + axes * (local * scale); }
};

Placement PlacementOf(const ColliderPose& pose) {
  return {pose.position, glm::mat3_cast(Normalized(pose.rotation)), pose.scale, glm::abs(pose.scale)};
}

WorldShape Place(const BoxShape& box, const Placement& at) {
  return WorldBox{at.Point(box.center), at.axes, glm::abs(box.halfExtents) * at.magnitude};
}

WorldShape Place(const SphereShape& sphere, const Placement& at) {
  // A sphere has one radius, so uneven scale takes the largest: radius 0.5 at scale (1, -3, 2)
  // becomes 1.5.
  return WorldSphere{at.Point(sphere.center), std::abs(sphere.radius) * MaxComponent(at.magnitude)};
}

WorldShape Place(const CapsuleShape& capsule, const Placement& at) {
  const int axis = static_cast<int>(capsule.axis);
  // Thickness follows the two axes across the capsule, found by wrapping modulo 3: for axis 1 they
  // are 2 and 0.
  const float crossScale = std::max(at.magnitude[(axis + 1) % 3], at.magnitude[(axis + 2) % 3]);
  const float radius = std::abs(capsule.radius) * crossScale;
  const float height = std::abs(capsule.height) * at.magnitude[axis];
  // The height includes both caps, so each half of the segment loses one radius: height 2 with
  // radius 0.5 leaves 0.5. Below two radii it stays at 0, both ends meet and the capsule acts as a
  // sphere.
  const float halfSegment = std::max(0.0f, height * 0.5f - radius);
  const glm::vec3 center = at.Point(capsule.center);
  const glm::vec3 along = at.axes[axis] * halfSegment;
  return WorldCapsule{center - along, center + along, radius};
}

}  // namespace

WorldBox MakeWorldBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  return WorldBox{center, glm::mat3_cast(Normalized(rotation)), glm::abs(halfExtents)};
}

WorldShape ToWorld(const ColliderShape& shape, const ColliderPose& pose) {
  const Placement at = PlacementOf(pose);
  // Overload resolution picks the Place for the shape held, so a shape added to the variant needs
  // its own overload to compile.
  return std::visit([&](const auto& local) { return Place(local, at); }, shape);
}

Aabb BoundsOf(const WorldShape& shape) {
  struct Visitor {
    Aabb operator()(const WorldBox& box) const {
      // The box's reach along each world axis is the sum of its half extents projected on it.
      const glm::mat3 absAxes{glm::abs(box.axes[0]), glm::abs(box.axes[1]), glm::abs(box.axes[2])};
      // With half extents of 1, a box turned 45 degrees about Y reaches about 1.414 along x and z
      // but still 1 along y.
      const glm::vec3 reach = absAxes * box.halfExtents;
      return {box.center - reach, box.center + reach};
    }
    Aabb operator()(const WorldSphere& sphere) const {
      return {sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)};
    }
    Aabb operator()(const WorldCapsule& capsule) const {
      const glm::vec3 r(capsule.radius);
      // Either end may be the lower one on a given axis, hence the minimum and maximum per
      // component before padding by the radius.
      return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
    }
  };
  return std::visit(Visitor{}, shape);
}

glm::vec3 CenterOf(const WorldShape& shape) {
  struct Visitor {
    glm::vec3 operator()(const WorldBox& box) const { return box.center; }
    glm::vec3 operator()(const WorldSphere& sphere) const { return sphere.center; }
    glm::vec3 operator()(const WorldCapsule& capsule) const { return (capsule.a + capsule.b) * 0.5f; }
  };
  return std::visit(Visitor{}, shape);
}

}  // namespace lf

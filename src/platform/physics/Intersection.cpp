// Exact overlap, distance and ray tests between world-space shapes.
#include "platform/physics/Intersection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace lf {
namespace {

// Added to the absolute rotation terms of the box test so that near-parallel edges, whose cross
// product is almost zero, cannot report a false separation.
constexpr float PARALLEL_EPSILON = 1e-6f;

float Square(float value) { return value * value; }

bool WithinSquared(float distanceSquared, float reach) {
  return distanceSquared <= Square(reach + CONTACT_TOLERANCE);
}

// The point in the box's own frame (box centred on the origin, axis aligned).
glm::vec3 ToBoxFrame(const WorldBox& box, const glm::vec3& point) {
  return glm::transpose(box.axes) * (point - box.center);
}

float PointBoxDistanceSquaredLocal(const glm::vec3& local, const glm::vec3& halfExtents) {
  const glm::vec3 outside = glm::max(glm::abs(local) - halfExtents, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

float PointSegmentDistanceSquared(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
  const glm::vec3 offset = point - ClosestPointOnSegment(a, b, point);
  return glm::dot(offset, offset);
}

std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius) {
  const glm::vec3 m = origin - center;
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f) return 0.0f;
  const float b = glm::dot(m, direction);
  if (b > 0.0f) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

std::optional<float> RayBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            const WorldBox& box) {
  const glm::vec3 o = ToBoxFrame(box, origin);
  const glm::vec3 d = glm::transpose(box.axes) * direction;
  float enter = 0.0f;
  float exit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return std::nullopt;
  }
  return enter;
}

// The capsule is the union of two end spheres and a cylinder between them; the cylinder's flat
// ends lie inside the spheres, so the first hit is the nearest of the spheres' and the curved
// side's first hits (the origin being outside the capsule).
std::optional<float> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const WorldCapsule& capsule) {
  if (PointSegmentDistanceSquared(capsule.a, capsule.b, origin) <= Square(capsule.radius)) return 0.0f;
  std::optional<float> nearest = RaySphere(origin, direction, capsule.a, capsule.radius);
  const std::optional<float> atB = RaySphere(origin, direction, capsule.b, capsule.radius);
  if (atB && (!nearest || *atB < *nearest)) nearest = atB;

  const glm::vec3 segment = capsule.b - capsule.a;
  const float length = glm::length(segment);
  if (length > 1e-9f) {
    const glm::vec3 axis = segment / length;
    const glm::vec3 offset = origin - capsule.a;
    const glm::vec3 dAcross = direction - axis * glm::dot(direction, axis);
    const glm::vec3 oAcross = offset - axis * glm::dot(offset, axis);
    const float a = glm::dot(dAcross, dAcross);
    const float b = glm::dot(oAcross, dAcross);
    const float c = glm::dot(oAcross, oAcross) - Square(capsule.radius);
    const float discriminant = b * b - a * c;
    if (a > 1e-12f && c > 0.0f && discriminant >= 0.0f) {
      const float t = (-b - std::sqrt(discriminant)) / a;
      const float along = glm::dot(offset + direction * t, axis);
      if (t >= 0.0f && along >= 0.0f && along <= length && (!nearest || t < *nearest)) nearest = t;
    }
  }
  return nearest;
}

}  // namespace

bool Overlaps(const WorldBox& a, const WorldBox& b) {
  // Rotation of b in a's frame, and the centre offset in a's frame.
  glm::mat3 r;
  glm::mat3 absR;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + PARALLEL_EPSILON;
    }
  }
  const glm::vec3 t = glm::transpose(a.axes) * (b.center - a.center);
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  const auto separated = [](float distance, float reach) { return std::abs(distance) > reach + CONTACT_TOLERANCE; };

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (separated(t[i], ea[i] + rb)) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (separated(distance, ra + eb[j])) return false;
  }
  // Axes a_i x b_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (separated(distance, ra + rb)) return false;
    }
  }
  return true;
}

bool Overlaps(const WorldBox& box, const WorldSphere& sphere) {
  return WithinSquared(PointBoxDistanceSquaredLocal(ToBoxFrame(box, sphere.center), box.halfExtents), sphere.radius);
}

bool Overlaps(const WorldBox& box, const WorldCapsule& capsule) {
  return WithinSquared(SegmentBoxDistanceSquared(capsule.a, capsule.b, box), capsule.radius);
}

bool Overlaps(const WorldSphere& a, const WorldSphere& b) {
  const glm::vec3 offset = a.center - b.center;
  return WithinSquared(glm::dot(offset, offset), a.radius + b.radius);
}

bool Overlaps(const WorldSphere& sphere, const WorldCapsule& capsule) {
  return WithinSquared(PointSegmentDistanceSquared(capsule.a, capsule.b, sphere.center),
                       sphere.radius + capsule.radius);
}

bool Overlaps(const WorldShape& shape, const WorldBox& box) {
  struct Visitor {
    const WorldBox& box;
    bool operator()(const WorldBox& other) const { return Overlaps(other, box); }
    bool operator()(const WorldSphere& sphere) const { return Overlaps(box, sphere); }
    bool operator()(const WorldCapsule& capsule) const { return Overlaps(box, capsule); }
  };
  return std::visit(Visitor{box}, shape);
}

bool Overlaps(const WorldShape& shape, const WorldSphere& sphere) {
  struct Visitor {
    const WorldSphere& sphere;
    bool operator()(const WorldBox& box) const { return Overlaps(box, sphere); }
    bool operator()(const WorldSphere& other) const { return Overlaps(other, sphere); }
    bool operator()(const WorldCapsule& capsule) const { return Overlaps(sphere, capsule); }
  };
  return std::visit(Visitor{sphere}, shape);
}

glm::vec3 ClosestPoint(const WorldBox& box, const glm::vec3& point) {
  const glm::vec3 local = glm::clamp(ToBoxFrame(box, point), -box.halfExtents, box.halfExtents);
  return box.center + box.axes * local;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
  const glm::vec3 segment = b - a;
  const float lengthSquared = glm::dot(segment, segment);
  if (lengthSquared <= 0.0f) return a;
  const float t = std::clamp(glm::dot(point - a, segment) / lengthSquared, 0.0f, 1.0f);
  return a + segment * t;
}

// The squared distance from p(t) = p0 + t d to the box is convex in t and a plain quadratic
// between the parameters where p(t) crosses one of the box's six face planes. Minimising that
// quadratic on each piece gives the exact minimum.
float SegmentBoxDistanceSquared(const glm::vec3& a, const glm::vec3& b, const WorldBox& box) {
  const glm::vec3 p0 = ToBoxFrame(box, a);
  const glm::vec3 d = ToBoxFrame(box, b) - p0;
  const glm::vec3& h = box.halfExtents;

  // Piece boundaries, kept sorted as they are inserted: 0, 1 and up to six face crossings.
  std::array<float, 8> breaks{0.0f, 1.0f};
  int count = 2;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (const float plane : {-h[i], h[i]}) {
      const float t = (plane - p0[i]) / d[i];
      if (!(t > 0.0f && t < 1.0f)) continue;
      int k = count++;
      for (; breaks[k - 1] > t; --k) breaks[k] = breaks[k - 1];
      breaks[k] = t;
    }
  }

  float best = PointBoxDistanceSquaredLocal(p0, h);
  for (int k = 0; k + 1 < count && best > 0.0f; ++k) {
    const float t0 = breaks[k];
    const float t1 = breaks[k + 1];
    const glm::vec3 middle = p0 + d * (0.5f * (t0 + t1));
    // On this piece each coordinate is either inside its slab (no contribution) or beyond one
    // face, adding (p0_i + t d_i - face)^2; the sum is quadA t^2 + quadB t + const.
    float quadA = 0.0f;
    float quadB = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float face = 0.0f;
      if (middle[i] > h[i]) {
        face = h[i];
      } else if (middle[i] < -h[i]) {
        face = -h[i];
      } else {
        continue;
      }
      quadA += d[i] * d[i];
      quadB += 2.0f * d[i] * (p0[i] - face);
    }
    const float t = quadA > 0.0f ? std::clamp(-quadB / (2.0f * quadA), t0, t1) : t0;
    best = std::min(best, PointBoxDistanceSquaredLocal(p0 + d * t, h));
  }
  return std::min(best, PointBoxDistanceSquaredLocal(p0 + d, h));
}

float Distance(const glm::vec3& point, const WorldShape& shape) {
  struct Visitor {
    const glm::vec3& point;
    float operator()(const WorldBox& box) const {
      return std::sqrt(PointBoxDistanceSquaredLocal(ToBoxFrame(box, point), box.halfExtents));
    }
    float operator()(const WorldSphere& sphere) const {
      return std::max(0.0f, glm::length(point - sphere.center) - sphere.radius);
    }
    float operator()(const WorldCapsule& capsule) const {
      return std::max(0.0f, std::sqrt(PointSegmentDistanceSquared(capsule.a, capsule.b, point)) - capsule.radius);
    }
  };
  return std::visit(Visitor{point}, shape);
}

std::optional<float> RayDistance(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 const WorldShape& shape) {
  struct Visitor {
    const glm::vec3& origin;
    const glm::vec3& direction;
    float maxDistance;
    std::optional<float> operator()(const WorldBox& box) const { return RayBox(origin, direction, maxDistance, box); }
    std::optional<float> operator()(const WorldSphere& sphere) const {
      return RaySphere(origin, direction, sphere.center, sphere.radius);
    }
    std::optional<float> operator()(const WorldCapsule& capsule) const {
      return RayCapsule(origin, direction, capsule);
    }
  };
  std::optional<float> distance = std::visit(Visitor{origin, direction, maxDistance}, shape);
  if (distance && *distance > maxDistance) return std::nullopt;
  return distance;
}

}  // namespace lf

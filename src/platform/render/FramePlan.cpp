// Camera ordering, layer filtering, culling, sorting and light choice for a frame.
#include "platform/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace lf {

namespace {

// The six planes of a view-projection matrix, each (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
  // GLM stores columns, so transposing makes m[i] a row. Each plane is then one clip inequality:
  // row 3 plus row 0 is positive exactly where x > -w.
  const glm::mat4 m = glm::transpose(viewProjection);
  std::array<glm::vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : planes) {
    // Unit normals turn plane values into world distances, which SphereOutside compares with a
    // radius.
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
  return planes;
}

bool SphereOutside(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& plane : planes) {
    // Only a sphere wholly behind one plane is rejected. One near a frustum corner may be kept
    // although it is out of view, which costs a draw but loses nothing visible.
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return true;
  }
  return false;
}

// Uses the longest axis so the scaled sphere still covers an unevenly scaled mesh: scale (1, 3, 2)
// gives 3.
float MaxScale(const glm::mat4& world) {
  return std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                   glm::length(glm::vec3(world[2]))});
}

void SelectPointLights(const RenderFrame& frame, const Camera& camera, std::vector<std::uint32_t>& out) {
  out.clear();
  const auto& points = frame.lighting.points;
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    if (points[i].intensity > 0.0f && points[i].range > 0.0f) out.push_back(i);
  }
  // How far the camera is from the edge of each light's reach: the nearest lights matter most.
  const auto reach = [&](std::uint32_t i) { return glm::distance(points[i].position, camera.position) - points[i].range; };
  // Sorting happens only when lights must be dropped; otherwise they stay in frame order. A light
  // 30 away with range 25 scores 5 and beats one 10 away with range 2, which scores 8.
  if (out.size() > static_cast<std::size_t>(MAX_POINT_LIGHTS)) {
    std::stable_sort(out.begin(), out.end(), [&](std::uint32_t a, std::uint32_t b) { return reach(a) < reach(b); });
    out.resize(MAX_POINT_LIGHTS);
  }
}

}  // namespace

MeshBounds ComputeBounds(const std::vector<glm::vec3>& positions) {
  if (positions.empty()) return {};
  glm::vec3 low = positions.front(), high = positions.front();
  for (const glm::vec3& p : positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  MeshBounds bounds{(low + high) * 0.5f, 0.0f};
  // The radius needs a second pass because the centre is known only once all positions have been
  // seen. A single point gives radius 0.
  for (const glm::vec3& p : positions) bounds.radius = std::max(bounds.radius, glm::distance(p, bounds.center));
  return bounds;
}

std::vector<std::size_t> CameraOrder(const RenderFrame& frame) {
  std::vector<std::size_t> order(frame.cameras.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Cameras drawing to textures go first, so their pictures are ready for the screen cameras.
  // Equal orders keep their place in the frame. A screen camera of order 0, a texture camera of
  // order 5 and a screen camera of order -1 come out as indices 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Camera& first = frame.cameras[a];
    const Camera& second = frame.cameras[b];
    const bool firstToTexture = static_cast<bool>(first.target);
    const bool secondToTexture = static_cast<bool>(second.target);
    if (firstToTexture != secondToTexture) return firstToTexture;
    return first.order < second.order;
  });
  return order;
}

void PlanCamera(const RenderFrame& frame, std::size_t cameraIndex, glm::ivec2 targetSize,
                const MeshBoundsLookup& boundsOf, CameraPlan& out) {
  // An index out of range throws here, before the plan is touched.
  const Camera& camera = frame.cameras.at(cameraIndex);
  out.camera = cameraIndex;
  out.targetSize = targetSize;
  // The plan may be reused from an earlier call, so its lists and counters start afresh.
  out.opaque.clear();
  out.transparent.clear();
  out.culled = 0;
  out.missing = 0;

  const glm::ivec4 viewport = camera.ViewportPixels(targetSize);
  const float aspect = viewport.w > 0 ? static_cast<float>(viewport.z) / viewport.w : 1.0f;
  const auto planes = FrustumPlanes(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
  const glm::vec3 forward = camera.forward();
  // Depth is measured along the view direction, not as straight-line distance, and is negative
  // behind the camera.
  const auto depthOf = [&](const glm::vec3& point) { return glm::dot(point - camera.position, forward); };

  std::vector<float> opaqueDepth;  // small and per call; keeps PlannedDraw out of the opaque list
  for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDraw& draw = frame.meshes[i];
    if (!camera.Sees(draw.layer)) continue;
    const std::optional<MeshBounds> bounds = boundsOf(draw.mesh);
    if (!bounds) {
      // Without bounds the mesh is left out of the plan and counted apart from the culled ones.
      ++out.missing;
      continue;
    }
    const glm::vec3 center = glm::vec3(draw.world * glm::vec4(bounds->center, 1.0f));
    const float radius = bounds->radius * MaxScale(draw.world);
    if (SphereOutside(planes, center, radius)) {
      ++out.culled;
      continue;
    }
    if (draw.material.transparent()) {
      // Blended meshes sort by their centre, without the radius that opaque ones add.
      out.transparent.push_back({DrawKind::Mesh, i, depthOf(center)});
    } else {
      out.opaque.push_back(i);
      // By the far side of the bounds: a big ground or wall behind small things goes after them
      // even when its centre is nearer, so the depth test spares the pixels they hide.
      opaqueDepth.push_back(depthOf(center) + radius);
    }
  }
  for (std::uint32_t i = 0; i < frame.sprites.size(); ++i) {
    if (camera.Sees(frame.sprites[i].layer)) {
      // Column 3 of the world matrix is the sprite's position. Sprites, texts and particles are
      // filtered by layer but not tested against the frustum.
      out.transparent.push_back({DrawKind::Sprite, i, depthOf(glm::vec3(frame.sprites[i].world[3]))});
    }
  }
  for (std::uint32_t i = 0; i < frame.texts.size(); ++i) {
    if (camera.Sees(frame.texts[i].layer)) {
      out.transparent.push_back({DrawKind::Text, i, depthOf(frame.texts[i].position)});
    }
  }
  for (std::uint32_t i = 0; i < frame.particles.size(); ++i) {
    const ParticleBatch& batch = frame.particles[i];
    if (camera.Sees(batch.layer) && !batch.particles.empty()) {
      out.transparent.push_back({DrawKind::Particles, i, depthOf(batch.origin)});
    }
  }

  // Sort the opaque draws through a permutation so depths and indices stay paired.
  std::vector<std::uint32_t> byDepth(out.opaque.size());
  std::iota(byDepth.begin(), byDepth.end(), 0u);
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return opaqueDepth[a] < opaqueDepth[b]; });
  // Turns sorted slots back into mesh indices: meshes 4, 7, 9 at depths 8, 2, 5 sort as slots 1,
  // 2, 0 and become 7, 9, 4.
  for (std::uint32_t& slot : byDepth) slot = out.opaque[slot];
  out.opaque.swap(byDepth);

  // Farthest first, since blending needs what lies behind to be drawn already. Ties keep the order
  // of insertion: meshes, sprites, texts, then particles.
  std::stable_sort(out.transparent.begin(), out.transparent.end(),
                   [](const PlannedDraw& a, const PlannedDraw& b) { return a.depth > b.depth; });
  SelectPointLights(frame, camera, out.pointLights);
}

}  // namespace lf

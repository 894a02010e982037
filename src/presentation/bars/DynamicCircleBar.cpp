/*
 * Builds a flat ring from pairs of outer and inner vertices and shows progress by repainting those
 * pairs. BuildMesh and Recolor both raise segments to at least 1 and both keep pair i at 2i and 2i
 * + 1, so a change to the layout must be made in both. Configure fills the fields they read.
 */
#include "presentation/bars/DynamicCircleBar.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentConfig.h"

namespace lf {
namespace {

// Euler angles in degrees applied z, then x, then y (the content's convention).
glm::quat EulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

MeshData DynamicCircleBar::BuildMesh() const {
  MeshData mesh;
  const int count = std::max(segments, 1);
  const float step = arcAngle / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // 360 degrees in 16 segments make a step of 22.5, so pair 4 is turned by 90 about y with the
    // default normalDirection. The vector scales the angles and is not normalised: a length of 2
    // along y doubles the arc.
    const glm::quat rotation = EulerDegrees(normalDirection * (step * static_cast<float>(i)));
    const float u = static_cast<float>(i % 2);
    mesh.positions.push_back(rotation * glm::vec3(0.0f, 0.0f, radius));
    mesh.positions.push_back(rotation * glm::vec3(0.0f, 0.0f, radius - height));
    mesh.uvs.emplace_back(u, 1.0f);
    mesh.uvs.emplace_back(u, 0.0f);
  }
  const auto n = static_cast<std::uint32_t>(2 * count);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(count); ++j) {
    const std::uint32_t a = 2 * j;
    // The modulo closes the ring: with 16 segments n is 32, and the last a is 30, so a + 2 and a +
    // 3 become 0 and 1.
    mesh.indices.insert(mesh.indices.end(),
                        {a % n, (a + 2) % n, (a + 1) % n, (a + 1) % n, (a + 2) % n, (a + 3) % n});
  }
  mesh.SetColor(firstColor);
  return mesh;
}

void DynamicCircleBar::Recolor(float progress, std::vector<glm::vec4>& colors) const {
  const int count = std::max(segments, 1);
  // The cast drops the fraction: progress 0.7 with 16 segments gives 4.8, so 4 pairs take
  // secondColor.
  const int k = static_cast<int>((1.0f - progress) * static_cast<float>(count));
  for (int i = 0; i < count; ++i) {
    const std::size_t outer = static_cast<std::size_t>(2 * i);
    if (outer + 1 >= colors.size()) break;
    const glm::vec4& color = i < k ? secondColor : firstColor;
    colors[outer] = color;
    colors[outer + 1] = color;
  }
}

void DynamicCircleBar::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  normalDirection = f.Vector3("normalDirection", normalDirection);
  radius = f.Float("radius", radius);
  height = f.Float("height", height);
  segments = f.Int("segments", segments);
  firstColor = f.Color("firstColor", firstColor);
  secondColor = f.Color("secondColor", secondColor);
  arcAngle = f.Float("arcAngle", arcAngle);
  if (segments < 1) {
    f.FieldError("segments", "must be at least 1");
    segments = 1;
  }
  // The negated comparison also reports a NaN, which a plain radius <= 0 would let through.
  if (!(radius > 0.0f)) f.FieldError("radius", "must be above 0");
  if (!(height >= 0.0f) || height > radius) f.FieldError("height", "must lie in 0..radius");
}

}  // namespace lf

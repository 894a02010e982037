// Camera matrices and screen conversions.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace lf {

namespace {

// The camera's own axes have +Z forward; OpenGL's view space has the camera looking along -Z.
const glm::mat4 FLIP_Z = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// An empty viewport counts as square, which avoids dividing by zero.
float Aspect(glm::ivec4 viewport) {
  return viewport.w > 0 ? static_cast<float>(viewport.z) / static_cast<float>(viewport.w) : 1.0f;
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The flip comes after the inverse, acting on camera-space coordinates: a point 5 units ahead
  // gets view z -5.
  return FLIP_Z * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Zero, negative, infinite and NaN aspects all become 1, as they would ruin the matrix.
  aspect = aspect > 0.0f && std::isfinite(aspect) ? aspect : 1.0f;
  const float nearZ = std::max(nearPlane, 1e-4f);
  // Keeping far beyond near stops the depth range from collapsing to zero, which the projection
  // divides by.
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  if (projection == Projection::Orthographic) {
    const float h = orthographicSize;
    // The near plane goes in unclamped here: without a perspective divide it may be zero or
    // negative.
    return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farZ);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect, nearZ, farZ);
}

void Camera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& worldUp) {
  position = eye;
  const glm::vec3 direction = target - eye;
  // With no direction to face, the camera still moves but keeps its old rotation.
  if (glm::length(direction) <= 0.0f) return;
  const glm::vec3 ahead = glm::normalize(direction);
  glm::vec3 side = glm::cross(worldUp, ahead);
  // Looking straight along the up axis leaves no way to tell right from left: pick another up.
  if (glm::length(side) < 1e-5f) side = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), ahead);
  side = glm::normalize(side);
  // Our axes satisfy right x up = forward (the node convention), so up = forward x right.
  rotation = glm::normalize(glm::quat_cast(glm::mat3(side, glm::cross(ahead, side), ahead)));
}

glm::ivec4 Camera::ViewportPixels(glm::ivec2 targetSize) const {
  const auto x = static_cast<int>(std::lround(viewport.x * targetSize.x));
  const auto y = static_cast<int>(std::lround(viewport.y * targetSize.y));
  // Edges are rounded rather than sizes, so adjoining viewports meet without gap or overlap:
  // halves of a 101 pixel target become 0 to 51 and 51 to 101.
  const auto right = static_cast<int>(std::lround((viewport.x + viewport.width) * targetSize.x));
  const auto bottom = static_cast<int>(std::lround((viewport.y + viewport.height) * targetSize.y));
  return {x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
}

std::optional<glm::vec3> Camera::WorldToScreen(const glm::vec3& point, glm::ivec2 targetSize) const {
  const glm::ivec4 pixels = ViewportPixels(targetSize);
  const float depth = glm::dot(point - position, forward());
  // Points behind must be dropped before the perspective divide, whose negative w would mirror
  // them onto the screen.
  if (depth <= 0.0f) return std::nullopt;
  const glm::vec4 clip = ProjectionMatrix(Aspect(pixels)) * ViewMatrix() * glm::vec4(point, 1.0f);
  if (clip.w == 0.0f) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Clip-space y points up while pixel rows count down, so y is subtracted: ndc y of 1 maps to the
  // viewport's top row.
  return glm::vec3(pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.z, pixels.y + (0.5f - ndc.y * 0.5f) * pixels.w, depth);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 targetSize) const {
  const glm::ivec4 pixels = ViewportPixels(targetSize);
  // Undoes the pixel mapping of WorldToScreen; an empty viewport uses its centre.
  const glm::vec2 ndc(pixels.z > 0 ? (pixel.x - pixels.x) / pixels.z * 2.0f - 1.0f : 0.0f,
                      pixels.w > 0 ? 1.0f - (pixel.y - pixels.y) / pixels.w * 2.0f : 0.0f);
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix(Aspect(pixels)) * ViewMatrix());
  // The pixel is unprojected at both depth ends, -1 for near and 1 for far. This serves both
  // projections, and the ray starts on the near plane, not at the camera position.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace lf

// A camera of a render frame: projection, placement, what it clears, which layers it sees, where
// it draws (a part of the screen or a render-target texture).
#pragma once

#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/layers/LayerMask.h"
#include "platform/render/RenderHandles.h"

namespace lf {


enum class Projection { Perspective, Orthographic };

enum class CameraClear {
  ColorAndDepth,  // fill with clearColor
  DepthOnly,      // draw over what earlier cameras left (an overlay camera)
  Nothing,
};

// A part of the target in 0..1 units, from its top-left corner.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// A ray from origin along direction (unit length).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// The camera looks along its local +Z with +X to the right and +Y up, the same axes as a scene
// node's forward, right and up, so a camera placed from a node's world position and rotation sees
// what that node faces.
struct Camera {
  Projection projection = Projection::Perspective;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half of the visible height, world units (orthographic)
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  CameraClear clear = CameraClear::ColorAndDepth;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::uint32_t layerMask = ALL_LAYERS;
  ViewportRect viewport;
  TextureHandle target;  // a render target from Renderer::CreateRenderTarget; none: the screen
  int order = 0;         // lower first, among the cameras with the same kind of target
  // For a camera into a render target: false keeps the picture it drew last (its target's
  // contents do not change), so pictures that change rarely cost nothing in between.
  bool redraw = true;

  glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
  glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
  glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
  bool Sees(int layer) const { return (layerMask & LayerBit(layer)) != 0; }

  // World to view space (OpenGL's: the camera looks along view -Z).
  glm::mat4 ViewMatrix() const;
  // View to clip space (OpenGL's clip conventions) for a viewport of this width / height.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Places the camera at eye looking at target with up kept up.
  void LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // The pixel (from the top-left of a target of targetSize, viewport included) where point
  // appears, and its distance along forward; nothing when the point is behind the camera.
  std::optional<glm::vec3> WorldToScreen(const glm::vec3& point, glm::ivec2 targetSize) const;
  // The ray through a pixel (from the top-left) of a target of targetSize.
  Ray ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 targetSize) const;
  // The viewport in pixels of a target: x, y from the top-left, width, height.
  glm::ivec4 ViewportPixels(glm::ivec2 targetSize) const;
};

}  // namespace lf

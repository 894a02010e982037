// Everything one frame draws, as plain data: cameras, lights, meshes, particles, sprites, world
// texts and the screen's 2D quads. Scene components fill it; the renderer only reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderHandles.h"

namespace lf {

// A part of a texture in texture coordinates ((0, 0) bottom-left, (1, 1) top-right of the image).
struct UvRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
};

// A rectangle in pixels from the top-left corner of the screen, y growing downwards.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

struct DirectionalLight {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels (a light node's forward)
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
};

// Light that fades smoothly to nothing at range.
struct PointLight {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f};
  float range = 10.0f;
  float intensity = 1.0f;
};

// The renderer uses up to MAX_DIRECTIONAL_LIGHTS directional lights (the first ones) and up to
// MAX_POINT_LIGHTS point lights per camera (the ones nearest to it, counting their range).
constexpr int MAX_DIRECTIONAL_LIGHTS = 4;
constexpr int MAX_POINT_LIGHTS = 16;

struct Lighting {
  glm::vec3 ambient{0.25f};
  std::vector<DirectionalLight> directional;
  std::vector<PointLight> points;
};

struct MeshDraw {
  MeshHandle mesh;
  Material material;
  glm::mat4 world{1.0f};
  int layer = 0;
};

// A textured rectangle in the world: in the world matrix's XY plane facing its -Z (like a quad
// mesh) or, with billboard, turned to face each camera. Unlit, never writes depth.
struct SpriteDraw {
  TextureHandle texture;
  glm::mat4 world{1.0f};
  glm::vec2 size{1.0f};    // world units, before the world matrix's scale
  glm::vec2 pivot{0.5f};   // the point of the rectangle at the origin, (0, 0) bottom-left
  UvRect uv;
  glm::vec4 color{1.0f};
  BlendMode blend = BlendMode::Alpha;
  bool billboard = false;
  int layer = 0;
};

// Text already rasterised into a texture, shown in the world turned to face each camera
// (hit numbers, names over heads). size is the text's world size.
struct WorldTextDraw {
  TextureHandle texture;
  glm::vec3 position{0.0f};
  glm::vec2 size{1.0f};
  glm::vec2 pivot{0.5f};
  glm::vec4 color{1.0f};
  int layer = 0;
};

// One particle as a camera-facing square.
struct BillboardParticle {
  glm::vec3 position{0.0f};
  float size = 1.0f;      // edge length, world units
  float rotation = 0.0f;  // radians, about the view direction
  glm::vec4 color{1.0f};
};

// The particles of one system; drawn after the opaque meshes with its blend mode.
struct ParticleBatch {
  TextureHandle texture;  // none: soft round dots
  BlendMode blend = BlendMode::Additive;
  int layer = 0;
  glm::vec3 origin{0.0f};  // where the system is, for sorting among transparent draws
  std::vector<BillboardParticle> particles;
};

// A 2D quad drawn over everything, in screen pixels, in list order.
struct ScreenQuad {
  ScreenRect rect;
  glm::vec4 color{1.0f};
  TextureHandle texture;  // none: plain colour
  UvRect uv;              // the rect's top-left shows (uv.min.x, uv.max.y): images stay upright
  std::optional<ScreenRect> clip;  // pixels outside are not drawn
};

struct RenderFrame {
  glm::ivec2 screenSize{0};  // the drawable's size in pixels
  std::vector<Camera> cameras;
  Lighting lighting;
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<WorldTextDraw> texts;
  std::vector<ParticleBatch> particles;
  std::vector<ScreenQuad> screenQuads;

  // Empties every list but keeps their storage, so a frame object reused every frame stops
  // allocating once it has grown.
  void Clear();
};

}  // namespace lf

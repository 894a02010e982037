// Turns sprites, world texts, particles and screen quads into textured, coloured quads; the
// camera-facing ones are built for one camera. Back ends upload the vertices as they come.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"

namespace lf {

struct QuadVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Four vertices per quad in the order bottom-left, bottom-right, top-right, top-left (as the
// viewer sees them); back ends draw each quad as the triangles (0, 1, 2) and (0, 2, 3).
constexpr int QUAD_VERTICES = 4;

// The rectangle origin + right * [0, 1] + up * [0, 1].
void AppendQuad(std::vector<QuadVertex>& out, const glm::vec3& origin, const glm::vec3& right,
                const glm::vec3& up, const UvRect& uv, const glm::vec4& color);

void AppendSprite(std::vector<QuadVertex>& out, const SpriteDraw& sprite, const Camera& camera);
void AppendWorldText(std::vector<QuadVertex>& out, const WorldTextDraw& text, const Camera& camera);
// Alpha-blended particles are ordered far to near for this camera; additive ones keep their order.
void AppendParticles(std::vector<QuadVertex>& out, const ParticleBatch& batch, const Camera& camera);
// In pixels with y down; z = 0. Returns false (and appends nothing) for a quad clipped away or
// of no size.
bool AppendScreenQuad(std::vector<QuadVertex>& out, const ScreenQuad& quad);

}  // namespace lf

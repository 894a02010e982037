// Quads for sprites, texts, particles and the screen pass.
#include "platform/render/QuadBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace lf {

// right and up are whole edge vectors, not half extents or unit directions, so callers fold the
// size into them and shift origin to suit their pivot.
void AppendQuad(std::vector<QuadVertex>& out, const glm::vec3& origin, const glm::vec3& right,
                const glm::vec3& up, const UvRect& uv, const glm::vec4& color) {
  out.push_back({origin, {uv.min.x, uv.min.y}, color});
  out.push_back({origin + right, {uv.max.x, uv.min.y}, color});
  out.push_back({origin + right + up, {uv.max.x, uv.max.y}, color});
  out.push_back({origin + up, {uv.min.x, uv.max.y}, color});
}

void AppendSprite(std::vector<QuadVertex>& out, const SpriteDraw& sprite, const Camera& camera) {
  // The fourth column of the world matrix is its translation, the point the pivot is placed on.
  const glm::vec3 center(sprite.world[3]);
  glm::vec3 right, up;
  if (sprite.billboard) {
    // Screen-aligned: the sprite keeps the world matrix's scale but takes the camera's axes.
    right = camera.right() * glm::length(glm::vec3(sprite.world[0])) * sprite.size.x;
    up = camera.up() * glm::length(glm::vec3(sprite.world[1])) * sprite.size.y;
  } else {
    // A quad facing the world matrix's -Z is seen from there with its +X to the right.
    right = glm::vec3(sprite.world[0]) * sprite.size.x;
    up = glm::vec3(sprite.world[1]) * sprite.size.y;
  }
  // Steps back from the pivot to the bottom-left corner: a pivot of (0.5, 0) moves half the width
  // left and no height, so the sprite stands on its centre point.
  AppendQuad(out, center - right * sprite.pivot.x - up * sprite.pivot.y, right, up, sprite.uv, sprite.color);
}

void AppendWorldText(std::vector<QuadVertex>& out, const WorldTextDraw& text, const Camera& camera) {
  const glm::vec3 right = camera.right() * text.size.x;
  const glm::vec3 up = camera.up() * text.size.y;
  AppendQuad(out, text.position - right * text.pivot.x - up * text.pivot.y, right, up, UvRect{}, text.color);
}

void AppendParticles(std::vector<QuadVertex>& out, const ParticleBatch& batch, const Camera& camera) {
  const glm::vec3 cameraRight = camera.right();
  const glm::vec3 cameraUp = camera.up();
  const auto appendOne = [&](const BillboardParticle& particle) {
    const float c = std::cos(particle.rotation), s = std::sin(particle.rotation);
    // Both edges turn by the same angle, so the square keeps its shape: at a quarter turn right
    // becomes cameraUp and up becomes -cameraRight, anticlockwise on screen.
    const glm::vec3 right = (cameraRight * c + cameraUp * s) * particle.size;
    const glm::vec3 up = (cameraUp * c - cameraRight * s) * particle.size;
    const glm::vec3 origin = particle.position - (right + up) * 0.5f;
    AppendQuad(out, origin, right, up, UvRect{}, particle.color);
  };
  // Additive colours sum to the same result in any order, so the sort is needed for alpha blending
  // only.
  if (batch.blend != BlendMode::Alpha) {
    for (const BillboardParticle& particle : batch.particles) appendOne(particle);
    return;
  }
  const glm::vec3 forward = camera.forward();
  std::vector<float> depth(batch.particles.size());
  std::vector<std::size_t> order(batch.particles.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Depth is measured along the view direction, not as distance to the camera, and is worked out
    // once per particle because the sort compares each one repeatedly.
    depth[i] = glm::dot(batch.particles[i].position - camera.position, forward);
    order[i] = i;
  }
  // Sorts indices, as the batch is const; being stable, it leaves particles at equal depth in
  // batch order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
  for (const std::size_t i : order) appendOne(batch.particles[i]);
}

bool AppendScreenQuad(std::vector<QuadVertex>& out, const ScreenQuad& quad) {
  float left = quad.rect.x, top = quad.rect.y;
  float right = quad.rect.x + quad.rect.width, bottom = quad.rect.y + quad.rect.height;
  // Rejects negative sizes as well as zero, which also keeps the divisors below above zero.
  if (right <= left || bottom <= top) return false;
  if (quad.clip) {
    // Cut the rectangle and its uvs together, so a clipped image is cropped rather than squeezed.
    const float clipRight = quad.clip->x + quad.clip->width, clipBottom = quad.clip->y + quad.clip->height;
    const float newLeft = std::max(left, quad.clip->x), newTop = std::max(top, quad.clip->y);
    const float newRight = std::min(right, clipRight), newBottom = std::min(bottom, clipBottom);
    // A clip that only touches an edge leaves no area and counts as clipped away.
    if (newRight <= newLeft || newBottom <= newTop) return false;
    const glm::vec2 uvSize = quad.uv.max - quad.uv.min;
    UvRect uv;
    // For a rect from x 0 to 100 with uvs 0 to 1, a clip starting at 25 gives uv.min.x = 0.25.
    uv.min.x = quad.uv.min.x + uvSize.x * (newLeft - left) / (right - left);
    uv.max.x = quad.uv.min.x + uvSize.x * (newRight - left) / (right - left);
    // Screen y grows down while v grows up: the top edge carries uv.max.y.
    uv.max.y = quad.uv.max.y - uvSize.y * (newTop - top) / (bottom - top);
    uv.min.y = quad.uv.max.y - uvSize.y * (newBottom - top) / (bottom - top);
    // The origin is the bottom-left corner, and the up edge has a negative y because screen y
    // grows down.
    AppendQuad(out, {newLeft, newBottom, 0.0f}, {newRight - newLeft, 0.0f, 0.0f}, {0.0f, newTop - newBottom, 0.0f},
               uv, quad.color);
    return true;
  }
  AppendQuad(out, {left, bottom, 0.0f}, {right - left, 0.0f, 0.0f}, {0.0f, top - bottom, 0.0f}, quad.uv, quad.color);
  return true;
}

}  // namespace lf

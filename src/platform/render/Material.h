// How a mesh's surface is drawn: a plain value, copied into each draw.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderHandles.h"

namespace lf {

enum class BlendMode {
  Opaque,    // depth-written, drawn first
  Alpha,     // colour.a blends over what is behind; sorted back to front, no depth writes
  Additive,  // adds light (glows, sparks); sorted with the alpha draws
};

struct Material {
  glm::vec4 color{1.0f};           // multiplies the vertex colours and the texture
  TextureHandle texture;           // none: plain white
  glm::vec2 textureOffset{0.0f};   // added to the uvs after scaling (scrolling water, atlases)
  glm::vec2 textureScale{1.0f};
  bool unlit = false;              // true: colours as they are, no lights (mini map tiles, icons)
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;        // true: the back faces are drawn too (flat bars, leaves)

  bool transparent() const { return blend != BlendMode::Opaque; }
};

}  // namespace lf

// A picture for images: a texture and the part of it to show.
#pragma once

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderHandles.h"

namespace lf {

struct UiSprite {
  TextureHandle texture;   // none: the image draws its plain colour
  UvRect uv;               // the part of the texture
  glm::vec2 size{0.0f};    // the part's size in texture pixels (an image's natural size)
};

}  // namespace lf

// The base of everything a canvas draws (images, raw images, texts, the caret of an input field):
// a colour, a tint widgets set on top of it, and whether pointers hit it.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace lf {

class TextService;
class UiSpriteAtlas;

// What a graphic draws with, prepared by the UiRenderer for each graphic it visits.
struct UiDrawContext {
  ScreenRect rect;                 // the graphic's rectangle in screen pixels
  float scale = 1.0f;              // its canvas's pixels per unit
  float alpha = 1.0f;              // the canvas groups' alpha
  std::optional<ScreenRect> clip;  // the masks' overlap
  TextService* text = nullptr;     // nothing: texts draw nothing
  TextureHandle glyphTexture;      // the text service's glyph atlas as a texture
  const UiSpriteAtlas* sprites = nullptr;
  std::vector<ScreenQuad>* out = nullptr;

  // Appends the quad with the groups' alpha and the masks' clip; quads that cannot show
  // (no alpha, no size, clipped away) are left out.
  void Add(ScreenQuad quad) const;
};

class UiGraphic : public Component {
 public:
  glm::vec4 color{1.0f};
  glm::vec4 tint{1.0f};  // set by widgets (a button's pressed tint); multiplies color
  bool raycastTarget = true;

  glm::vec4 drawnColor() const { return color * tint; }

  virtual void Draw(const UiDrawContext& context) = 0;

  // "color", "raycastTarget".
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

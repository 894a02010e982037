// A text in its rectangle, set in the game's font through the runtime's TextService and drawn as
// quads over the service's glyph atlas. Sizes are in canvas units: the font's pixel size follows
// the canvas's scale. Its layout (lines, glyph positions, what fits) is there for measuring.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/UiGraphic.h"

namespace lf {

class TextService;

class UiText : public UiGraphic {
 public:
  UiText() { raycastTarget = false; }  // labels let touches reach the button they sit on

  std::string text;
  float fontSize = 20.0f;  // canvas units
  bool bold = false;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;

  // The style in pixels at that canvas scale, in the drawn colour.
  TextStyle PixelStyle(float scale) const;
  // The layout in the text's screen rectangle (pixels, from the rectangle's top-left), at its
  // canvas's scale; empty without a TextService or off a canvas. Kept until something changes.
  const TextLayout& layout();
  // The size of the text on unbounded lines, in canvas units (only `\n` breaks lines).
  glm::vec2 PreferredSize();
  // Pixels per canvas unit of the text's canvas (1 off a canvas).
  float canvasScale() const;

  void Draw(const UiDrawContext& context) override;
  // "color", "raycastTarget", "text", "fontSize", "bold", "horizontal" ("Left", "Center",
  // "Right"), "vertical" ("Top", "Middle", "Bottom"), "wrap", "lineSpacing".
  void Configure(const ComponentConfig& config) override;

 private:
  const TextLayout& LayoutIn(TextService* service, glm::vec2 rectSize, float scale);

  TextLayout layout_;
  bool cached_ = false;
  std::string cachedText_;
  TextStyle cachedStyle_;
  glm::vec2 cachedRect_{0.0f};
  TextService* cachedService_ = nullptr;
  std::vector<ScreenQuad> quads_;  // reused between frames
};

}  // namespace lf

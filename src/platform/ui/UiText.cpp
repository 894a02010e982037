// Texts: layout cache and glyph quads.
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiRect.h"

namespace lf {
namespace {

// Whether two styles lay a text out alike (the colour only matters when drawing).
bool SameLayoutStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.bold == b.bold && a.horizontal == b.horizontal &&
         a.vertical == b.vertical && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

TextStyle UiText::PixelStyle(float scale) const {
  TextStyle style;
  // Text is laid out in screen pixels, so the canvas scale goes into the font size: 20 at scale
  // 1.5 becomes 30. Rounding comes first, then the clamp to the allowed range.
  style.fontSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), MIN_FONT_SIZE, MAX_FONT_SIZE);
  style.bold = bold;
  style.color = drawnColor();
  style.horizontal = horizontal;
  style.vertical = vertical;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  return style;
}

float UiText::canvasScale() const {
  const UiCanvas* canvas = CanvasOf(node());
  // Off a canvas one unit counts as one pixel, which lets PreferredSize still measure and divide.
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// The returned reference is to the single cached layout, so a later call with other inputs
// overwrites what it shows.
const TextLayout& UiText::LayoutIn(TextService* service, glm::vec2 rectSize, float scale) {
  const TextStyle style = PixelStyle(scale);
  // The service is part of the key, so an empty layout cached without a service is replaced once
  // there is one. Comparing the text and style here means that writing the public fields needs no
  // separate invalidation.
  if (cached_ && service == cachedService_ && rectSize == cachedRect_ && text == cachedText_ &&
      SameLayoutStyle(style, cachedStyle_)) {
    return layout_;
  }
  layout_ = service ? service->Layout(text, style, rectSize) : TextLayout{};
  cached_ = true;
  cachedService_ = service;
  cachedText_ = text;
  cachedStyle_ = style;
  cachedRect_ = rectSize;
  return layout_;
}

const TextLayout& UiText::layout() {
  const std::optional<ScreenRect> rect = ScreenRectOf(node());
  // Off a canvas the service is left null, which makes LayoutIn return an empty layout instead of
  // wrapping text into a rectangle of no size.
  TextService* service = rect ? runtime().Service<TextService>() : nullptr;
  return LayoutIn(service, rect ? glm::vec2(rect->width, rect->height) : glm::vec2(0.0f), canvasScale());
}

glm::vec2 UiText::PreferredSize() {
  TextService* service = runtime().Service<TextService>();
  if (!service) return glm::vec2(0.0f);
  const float scale = canvasScale();
  // Measures at the pixel font size, then converts back to canvas units: 150 pixels at scale 1.5
  // are 100 units.
  return service->Measure(text, PixelStyle(scale)) / scale;
}

void UiText::Draw(const UiDrawContext& context) {
  if (!context.text || text.empty()) return;
  const TextLayout& laid = LayoutIn(context.text, {context.rect.width, context.rect.height}, context.scale);
  // Glyphs are placed on whole pixels so they stay sharp.
  const glm::vec2 origin(std::round(context.rect.x), std::round(context.rect.y));
  quads_.clear();
  // The style is built anew rather than taken from the cache, because a change of colour alone
  // keeps the cached layout and leaves the old colour in cachedStyle_.
  context.text->AppendQuads(laid, PixelStyle(context.scale), origin, context.glyphTexture, quads_);
  for (const ScreenQuad& quad : quads_) context.Add(quad);
}

void UiText::Configure(const ComponentConfig& config) {
  UiGraphic::Configure(config);
  const JsonReader& f = config.fields();
  text = f.String("text", text);
  fontSize = f.Float("fontSize", fontSize);
  // A size of zero or below is reported and replaced by 20, so the configured size stays positive
  // even if reporting returns.
  if (fontSize <= 0.0f) {
    f.FieldError("fontSize", "expected a size above 0");
    fontSize = 20.0f;
  }
  bold = f.Bool("bold", bold);
  horizontal = ReadEnum(f, "horizontal", horizontal,
                        {{"Left", HorizontalAlign::Left}, {"Center", HorizontalAlign::Center}, {"Right", HorizontalAlign::Right}});
  vertical = ReadEnum(f, "vertical", vertical,
                      {{"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}});
  wrap = f.Bool("wrap", wrap);
  lineSpacing = f.Float("lineSpacing", lineSpacing);
}

}  // namespace lf

// Images as quads.
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/scene/ComponentConfig.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiSpriteAtlas.h"

namespace lf {

// Picks the sprite an image shows and emits it as one quad, or as one quad per filled piece. A
// texture set directly wins over spriteName, and the atlas is asked on every Draw, so a changed
// name shows at the next one. A name the atlas lacks falls back to the untextured sprite.
UiSprite UiImage::DrawnSprite(const UiSpriteAtlas* atlas) const {
  if (sprite.texture || spriteName.empty() || !atlas) return sprite;
  return atlas->Find(spriteName).value_or(sprite);
}

void UiImage::Draw(const UiDrawContext& context) {
  const UiSprite drawn = DrawnSprite(context.sprites);
  ScreenQuad quad;
  quad.color = drawnColor();
  quad.texture = drawn.texture;
  if (type == UiImageType::Simple) {
    quad.rect = context.rect;
    quad.uv = drawn.uv;
    context.Add(quad);
    return;
  }
  // AppendFilledParts only appends, so last frame's pieces must go first.
  parts_.clear();
  AppendFilledParts(context.rect, fill, parts_);
  for (const ScreenRect& part : parts_) {
    quad.rect = part;
    // Cutting the uvs along with the rect uncovers the sprite instead of squeezing it: a 200 pixel
    // bar filled to 0.5 from the left draws 100 pixels with the left half of the uvs.
    quad.uv = PartUv(context.rect, drawn.uv, part);
    context.Add(quad);
  }
}

void UiImage::Configure(const ComponentConfig& config) {
  UiGraphic::Configure(config);
  const JsonReader& f = config.fields();
  spriteName = f.String("sprite", spriteName);
  type = ReadEnum(f, "imageType", type, {{"Simple", UiImageType::Simple}, {"Filled", UiImageType::Filled}});
  fill.method = ReadEnum(f, "fillMethod", fill.method,
                         {{"Horizontal", UiFillMethod::Horizontal},
                          {"Vertical", UiFillMethod::Vertical},
                          {"Radial360", UiFillMethod::Radial360}});
  fill.origin = ReadEnum(f, "fillOrigin", fill.origin,
                         {{"Left", UiFillOrigin::Left},
                          {"Right", UiFillOrigin::Right},
                          {"Bottom", UiFillOrigin::Bottom},
                          {"Top", UiFillOrigin::Top}});
  fill.amount = std::clamp(f.Float("fillAmount", fill.amount), 0.0f, 1.0f);
  fill.clockwise = f.Bool("fillClockwise", fill.clockwise);
}

}  // namespace lf

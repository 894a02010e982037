// An image: a plain colour or a sprite tinted by the colour, drawn whole (simple) or in part
// (filled: health bars, cooldown sweeps).
#pragma once

#include <string>

#include "platform/ui/UiFill.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSprite.h"

namespace lf {

enum class UiImageType { Simple, Filled };

class UiImage : public UiGraphic {
 public:
  UiSprite sprite;
  // Looked up in the UiSpriteAtlas service while sprite has no texture (templates name sprites).
  std::string spriteName;
  UiImageType type = UiImageType::Simple;
  UiFill fill;

  // The sprite drawn: sprite when it has a texture, else the named one, else none.
  UiSprite DrawnSprite(const UiSpriteAtlas* atlas) const;

  void Draw(const UiDrawContext& context) override;
  // "color", "raycastTarget", "sprite" (a name), "imageType" ("Simple", "Filled"),
  // "fillMethod" ("Horizontal", "Vertical", "Radial360"), "fillOrigin" ("Left", "Right",
  // "Bottom", "Top"), "fillAmount" (0..1), "fillClockwise".
  void Configure(const ComponentConfig& config) override;

 private:
  std::vector<ScreenRect> parts_;  // reused between frames
};

}  // namespace lf

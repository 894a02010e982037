// Buttons with an on / off icon.
#include "ui/framework/UIToggleImageButton.h"

#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

void UIToggleImageButton::SetEnable(bool value) {
  UiImage* icon = iconView.Get();
  if (!icon) return;
  // The old sprite is reset together with the name, so the icon isn't left holding the sprite of
  // the other state.
  icon->sprite = {};
  icon->spriteName = value ? iconEnable : iconDisable;
}

void UIToggleImageButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  ReadComponentReference(config, "iconView", iconView, "image");
  // The current name is handed in as the fallback, so a value set before Configure survives a
  // template without the field.
  iconEnable = config.fields().String("iconEnable", iconEnable);
  iconDisable = config.fields().String("iconDisable", iconDisable);
}

}  // namespace lf

// A button whose icon shows an on or an off sprite.
#pragma once

#include <string>

#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;

class UIToggleImageButton : public UICustomButton {
 public:
  Weak<UiImage> iconView;
  std::string iconEnable;
  std::string iconDisable;

  void SetEnable(bool value);

  // "iconView" (a node), "iconEnable", "iconDisable" (sprite names), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

// A button whose image shows one of several sprites.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;

class UIStateButton : public UICustomButton {
 public:
  Weak<UiImage> view;
  std::vector<std::string> sprites;  // names in the sprite atlas

  // The image shows sprites[i] when 0 <= i < count, otherwise no sprite.
  void SetState(int i);

  // "view" (a node), "sprites" (names), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

// A button showing a price with the coin icon just after its last digit (trade and repair).
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;
class UiText;

class UIPriceButton : public UICustomButton {
 public:
  Weak<UiText> textView;
  Weak<UiImage> iconView;  // its node's UiRect is moved
  glm::vec2 iconPivot{0.0f};
  glm::vec2 iconOffset{12.0f, 0.0f};  // per character

  std::string text() const;
  // Sets the text and places the icon at iconPivot + iconOffset × its number of characters.
  void SetText(const std::string& value);

  // "textView", "iconView" (nodes), "iconPivot", "iconOffset" ({x, y}), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

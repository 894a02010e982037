// The hero's coins: the number, and the coin icon placed just after its last digit.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiImage;
class UiText;

class UICoinsView : public Component {
 public:
  Weak<UiText> textView;
  Weak<UiImage> iconView;  // its node's UiRect is moved
  glm::vec2 iconPivot{0.0f};    // the icon's anchored position for an empty text
  glm::vec2 iconOffset{12.0f, 0.0f};  // added per character
  int maxValue = 99999;

  // Shows min(maxValue, value) in decimal (negative values as 0).
  void SetValue(int value);
  // Shows the text and moves the icon to iconPivot + iconOffset × its number of characters.
  void SetText(const std::string& text);

  // "textView", "iconView" (nodes), "iconPivot", "iconOffset" ({x, y}), "maxValue".
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

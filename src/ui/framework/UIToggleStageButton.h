// A switch: a background, a knob and a label that move between an on and an off state.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiImage;
class UiText;

class UIToggleStageButton : public UICustomButton {
 public:
  struct State {
    std::string text;  // localisation key of the label
    glm::vec4 color{1.0f};
    glm::vec2 togglePosition{0.0f};
    glm::vec2 textPosition{0.0f};
  };

  Weak<UiImage> background;
  Weak<UiImage> toggle;
  Weak<UiText> title;
  Weak<UiText> label;
  State enableState;
  State disableState;

  // Applies enableState or disableState: background colour, knob and label positions, the
  // localised label. The title is left alone.
  void SetEnable(bool value);
  bool enabledState() const { return enabled_; }

  // "background", "toggle", "title", "label" (nodes), "enableState", "disableState"
  // ({text, color, togglePosition, textPosition}), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;

 private:
  bool enabled_ = false;
};

}  // namespace lf

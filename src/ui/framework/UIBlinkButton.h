// A button that can blink to draw the eye (new stat points).
#pragma once

#include "platform/scene/Weak.h"
#include "ui/framework/UIBlinkAnimation.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UIBlinkButton : public UICustomButton {
 public:
  Weak<UIBlinkAnimation> blinkAnimation;  // default: the one on this node

  // True restarts the blink from the default colour, false stops it.
  void SetBlink(bool value);

  // "blinkAnimation" (a node), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

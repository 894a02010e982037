// Buttons that blink.
#include "ui/framework/UIBlinkButton.h"

#include "platform/scene/Node.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Turns the blink of a button on or off through the configured animation, or else the one on its
// own node; with neither, the call does nothing.
void UIBlinkButton::SetBlink(bool value) {
  UIBlinkAnimation* blink = blinkAnimation.Get();
  if (!blink) blink = node().GetComponent<UIBlinkAnimation>();
  if (!blink) return;
  if (value) {
    blink->Play();
  } else {
    blink->Stop();
  }
}

void UIBlinkButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  // The reference is optional, since SetBlink falls back to this node.
  ReadComponentReference(config, "blinkAnimation", blinkAnimation, "blink animation");
}

}  // namespace lf

// The quick-slot buttons: a press puts the button in a short cooldown, then reports the slot.
#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"
#include "ui/hud/UIQuickSlotButton.h"

namespace lf {

class UIQuickSlotsPanel : public Component {
 public:
  // The panel and the slot's index in buttons.
  Event<UIQuickSlotsPanel&, int> onSlotClicked;

  std::vector<Weak<UIQuickSlotButton>> buttons;  // index = slot number
  float useButtonCooldown = 0.25f;

  // The slot's button, or nullptr out of range.
  UIQuickSlotButton* button(int slot) const;

  // "buttons": [paths below this node to nodes with a UIQuickSlotButton], "useButtonCooldown".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  std::vector<std::string> buttonPaths_;
  std::string configPath_;  // where the template wrote the paths, for messages
};

}  // namespace lf

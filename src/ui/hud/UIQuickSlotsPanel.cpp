// The quick-slot panel.
#include "ui/hud/UIQuickSlotsPanel.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"

namespace lf {

// Turns the configured node paths into slot buttons and passes their clicks on with a slot index.
// Configure has to run before Awake, which resolves the paths, drops them and subscribes to each
// button it found. Both the click handler and outside callers reach a button through the
// range-checked lookup here.
UIQuickSlotButton* UIQuickSlotsPanel::button(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<std::size_t>(slot)].Get();
}

void UIQuickSlotsPanel::Awake() {
  for (std::size_t i = 0; i < buttonPaths_.size(); ++i) {
    Node* found = node().Find(buttonPaths_[i]);
    UIQuickSlotButton* slot = found ? found->GetComponent<UIQuickSlotButton>() : nullptr;
    if (!slot) {
      Log::Warning(configPath_ + ".buttons[" + std::to_string(i) + "]: no quick-slot button at \"" + buttonPaths_[i] + "\"");
    }
    // A missing button still takes its place as an empty entry, so the slots after it keep their
    // index.
    buttons.emplace_back(slot);
  }
  buttonPaths_.clear();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    UIQuickSlotButton* slot = buttons[i].Get();
    if (!slot) continue;
    const int index = static_cast<int>(i);
    Track(slot->onClick().Subscribe([this, index](UiButton&) {
      // The button is looked up again at each click, since the weak reference may have emptied
      // since Awake.
      if (UIQuickSlotButton* pressed = button(index)) pressed->SetCooldown(useButtonCooldown);
      onSlotClicked.Raise(*this, index);
    }));
  }
}

void UIQuickSlotsPanel::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  useButtonCooldown = f.Float("useButtonCooldown", useButtonCooldown);
  buttonPaths_.clear();
  configPath_ = f.path();
  f.Array("buttons", [this](const JsonReader& item, std::size_t) { buttonPaths_.push_back(item.AsString()); });
}

}  // namespace lf

// The trade screen's tabs.
#include "ui/trade/UITabPanel.h"

#include "core/localization/Localizator.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UISounds.h"

namespace lf {

// Keeps one tab current and shows it as the disabled button, which also stops it from being
// clicked again. Init sets the first tab silently; later changes go through SelectTab. The click
// handlers hold this panel and the runtime by address, so both must outlive the subscriptions.
void UITabPanel::Init(Runtime& runtime, int defaultTab, const std::function<void(Subscription)>& keep) {
  selectedTab_ = defaultTab;
  Localize(runtime);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    UIActionButton* button = buttons[i].Get();
    if (!button) continue;
    Runtime* r = &runtime;
    keep(button->onClick().Subscribe([this, r, i](UiButton&) {
      SelectTab(static_cast<int>(i));
      UISounds::Play(*r, buttonClip);
    }));
  }
  ShowSelected();
}

void UITabPanel::Localize(Runtime& runtime) const {
  // Buttons beyond the end of labels keep their text.
  for (std::size_t i = 0; i < buttons.size() && i < labels.size(); ++i) {
    if (UIActionButton* button = buttons[i].Get()) button->SetText(Localizator::GetTextByTag(runtime, labels[i]));
  }
}

void UITabPanel::SelectTab(int tab) {
  selectedTab_ = tab;
  ShowSelected();
  // Raised last, so listeners already find the new tab in selectedTab.
  onTabSelect.Raise(tab);
}

void UITabPanel::ShowSelected() const {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (UIActionButton* button = buttons[i].Get()) button->SetDisable(static_cast<int>(i) == selectedTab_);
  }
}

}  // namespace lf

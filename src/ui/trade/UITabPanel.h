// The trade screen's tabs: one button per tab, the current tab shown as a disabled button; a click
// selects that tab and raises onTabSelect with its index.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class Runtime;
class UIActionButton;

class UITabPanel {
 public:
  Event<int> onTabSelect;
  std::vector<Weak<UIActionButton>> buttons;
  std::vector<std::string> labels;  // localisation tags of the buttons, in tab order
  std::string buttonClip;

  // Labels the buttons, makes each click select its tab (and play buttonClip), and shows
  // `defaultTab` as current without raising onTabSelect. Subscriptions go to `keep`.
  void Init(Runtime& runtime, int defaultTab, const std::function<void(Subscription)>& keep);
  // The buttons' labels in the current language.
  void Localize(Runtime& runtime) const;
  // Tab i becomes current (its button disabled, the others enabled); raises onTabSelect(i).
  void SelectTab(int tab);
  int selectedTab() const { return selectedTab_; }
  int count() const { return static_cast<int>(buttons.size()); }

 private:
  void ShowSelected() const;
  int selectedTab_ = 0;
};

}  // namespace lf

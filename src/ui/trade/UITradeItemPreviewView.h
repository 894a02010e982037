// The item preview of the trade and repair screens: the shared item panel (picture, title, facts,
// stats compared with what is worn) with the deal's caption ("Buy", "Sell", "Repair"), the item's
// condition, and the price button that makes the deal.
#pragma once

#include <string_view>

#include "hero/inventory/ItemInfo.h"
#include "platform/scene/Weak.h"
#include "ui/inventory/UIItemPreviewPanel.h"

namespace lf {

class ItemsResources;
class UIPriceButton;
class UiText;

class UITradeItemPreviewView : public UIItemPreviewPanel {
 public:
  static constexpr const char* CONDITION_TAG = "trade.condition";

  Weak<UIPriceButton> priceButton;
  Weak<UiText> actionText;     // the deal's caption beside the price; optional
  Weak<UiText> conditionText;  // "Condition: 75%"; optional, hidden when not set

  // Title (in its quality's colour from `resources`, white without), description, weapon kind
  // (weapons only) and stats, against `worn` when given (the piece worn in the same place).
  void ShowItem(const ItemInfo& info, const ItemInfo* worn, const ItemsResources* resources);
  // The price in decimal on the button, enabled or not.
  void SetPrice(int price, bool enabled) const;
  void SetAction(std::string_view text) const;
  // Remaining condition 0..1 as a whole percentage; a negative value hides the line.
  void SetCondition(float condition) const;
  // Shown with its price button enabled: the deal or repair can be made.
  bool priceEnabled() const;

  // "priceButton", "actionText", "conditionText" (nodes), and the UIItemPreviewPanel fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

// The trade and repair screens' item preview.
#include "ui/trade/UITradeItemPreviewView.h"

#include <cmath>
#include <string>

#include "core/localization/Localizator.h"
#include "items/catalogue/ItemTexts.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/inventory/UIPriceButton.h"

namespace lf {

void UITradeItemPreviewView::ShowItem(const ItemInfo& info, const ItemInfo* worn, const ItemsResources* resources) {
  SetTitle(info.title);
  SetDescription(info.description);
  // Only weapons have a kind worth naming.
  SetWeaponType(info.weaponType == WeaponType::UnArmed ? std::string()
                                                       : Localizator::GetTextByTag(runtime(), WeaponTypeName(info.weaponType)));
  if (worn) {
    SetStats(info.stats, worn->stats, worn->title);
  } else {
    SetStats(info.stats);
  }
  SetQualityColor(resources ? resources->GetQualityConfig(info.quality).color : glm::vec4(1.0f));
}

// The enabled state is kept only on the button: SetDisable takes the opposite sense, and
// priceEnabled() reads the flag back from there.
void UITradeItemPreviewView::SetPrice(int price, bool enabled) const {
  UIPriceButton* button = priceButton.Get();
  if (!button) return;
  button->SetText(std::to_string(price));
  button->SetDisable(!enabled);
}

void UITradeItemPreviewView::SetAction(std::string_view text) const {
  if (UiText* caption = actionText.Get()) caption->text = std::string(text);
}

// The small offset before the floor absorbs float error: a product of 74.99999 still reads 75,
// while 0.999 gives 99.9001 and reads 99.
void UITradeItemPreviewView::SetCondition(float condition) const {
  UiText* line = conditionText.Get();
  if (!line) return;
  // Set on each call in both directions, so a line hidden for one item comes back for the next.
  // Zero counts as a condition and reads 0%; only negative values hide the line, and those return
  // before any text is built.
  line->node().SetActive(condition >= 0.0f);
  if (condition < 0.0f) return;
  // Rounded down: an item that is worn at all never shows as 100%.
  const int percent = static_cast<int>(std::floor(condition * 100.0f + 1e-4f));
  const std::string format = Localizator::GetTextByTag(runtime(), CONDITION_TAG);
  line->text = FormatText(format, {std::to_string(percent)}, CONDITION_TAG);
}

void UITradeItemPreviewView::Configure(const ComponentConfig& config) {
  UIItemPreviewPanel::Configure(config);
  ReadComponentReference(config, "priceButton", priceButton, "price button");
  ReadComponentReference(config, "actionText", actionText, "text");
  ReadComponentReference(config, "conditionText", conditionText, "text");
}

// A hidden preview answers false even if its button was left enabled by an earlier SetPrice, so a
// stale price never counts as a possible deal.
bool UITradeItemPreviewView::priceEnabled() const {
  const UIPriceButton* price = priceButton.Get();
  return show() && price && !price->disable();
}

}  // namespace lf

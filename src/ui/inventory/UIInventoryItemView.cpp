// The inventory's item preview.
#include "ui/inventory/UIInventoryItemView.h"

#include "core/localization/Localizator.h"
#include "platform/scene/Runtime.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Adds three buttons to the item panel and gives drop and close their fixed labels, while the
// action label is left to the code that shows an item, since it depends on that item.
void UIInventoryItemView::SetupLocalization() {
  UIItemPreviewPanel::SetupLocalization();
  if (UIActionButton* drop = dropButton.Get()) drop->SetText(Localizator::GetTextByTag(runtime(), DROP_TAG));
  // closeButton may be a plain custom button; only an action button has a label to set.
  if (auto* close = dynamic_cast<UIActionButton*>(closeButton.Get())) close->SetText(Localizator::GetTextByTag(runtime(), CLOSE_TAG));
}

void UIInventoryItemView::Configure(const ComponentConfig& config) {
  UIItemPreviewPanel::Configure(config);
  ReadComponentReference(config, "actionButton", actionButton, "action button");
  ReadComponentReference(config, "dropButton", dropButton, "action button");
  ReadComponentReference(config, "closeButton", closeButton, "custom button");
}

}  // namespace lf

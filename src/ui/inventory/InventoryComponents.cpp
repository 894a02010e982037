// The inventory screens' component names.
#include "ui/inventory/InventoryComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/inventory/UIHeroPreviewView.h"
#include "ui/inventory/UIInventaryPreviewPanel.h"
#include "ui/inventory/UIInventoryItemView.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIItemPreviewPanel.h"
#include "ui/inventory/UIParamField.h"
#include "ui/inventory/UIPriceButton.h"
#include "ui/inventory/UIStatsParam.h"
#include "ui/inventory/UIStatsPointsScreen.h"

namespace lf {

// Ties each widget class of these screens to the string that stands for it in templates, with one
// Register call per class on the caller's registry. The strings are a contract with the templates:
// spellings such as UIInventaryPreviewPanel have to match them letter for letter. A new widget
// needs its own call here before templates can name it.
void RegisterInventoryComponents(ComponentRegistry& registry) {
  registry.Register<UIParamField>("UIParamField");
  registry.Register<UIItemPreviewPanel>("UIItemPreviewPanel");
  registry.Register<UIInventoryItemView>("UIInventoryItemView");
  registry.Register<UIHeroPreviewView>("UIHeroPreviewView");
  registry.Register<UIInventaryPreviewPanel>("UIInventaryPreviewPanel");
  registry.Register<UIPriceButton>("UIPriceButton");
  registry.Register<UIItemButton>("UIItemButton");
  registry.Register<UIStatsParam>("UIStatsParam");
  registry.Register<UIInventoryScreen>("UIInventoryScreen");
  registry.Register<UIStatsPointsScreen>("UIStatsPointsScreen");
}

}  // namespace lf

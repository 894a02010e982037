// The inventory's item preview: the item panel with its action (use, equip, unequip), drop and
// close buttons.
#pragma once

#include "platform/scene/Weak.h"
#include "ui/inventory/UIItemPreviewPanel.h"

namespace lf {

class UIActionButton;
class UICustomButton;

class UIInventoryItemView : public UIItemPreviewPanel {
 public:
  static constexpr const char* DROP_TAG = "inventory.drop";
  static constexpr const char* CLOSE_TAG = "inventory.back";

  Weak<UIActionButton> actionButton;
  Weak<UIActionButton> dropButton;
  Weak<UICustomButton> closeButton;

  // The stats titles and the drop and close buttons' labels.
  void SetupLocalization() override;

  // "actionButton", "dropButton", "closeButton" (nodes), and the UIItemPreviewPanel fields.
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

// The repair screen: the hero's cells (worn and carried) in a grid, the selected item's preview
// with its condition and repair price, the price button (enabled when there is wear to mend and
// the hero can pay it) and the hero's coins. Works on the hero's inventory through
// RepairDataProvider.
//
// Keys: arrows (d-pad) move through the cells and buttons, Enter (A) selects a cell and, on the
// selected one, repairs it; Escape (B) closes.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "hero/inventory/ItemInfo.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"
#include "ui/trade/UIItemGrid.h"

namespace lf {

class ItemsResources;
class RepairDataProvider;
class UICoinsView;
class UICustomButton;
class UITradeItemPreviewView;
class UiText;

class UIRepairScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "repair.title";
  static constexpr const char* CLOSE_TAG = "trade.close";
  static constexpr const char* REPAIR_TAG = "repair.repair";
  static constexpr const char* EMPTY_TAG = "repair.empty";
  static constexpr const char* WORN_TAG = "inventory.worn";

  std::string showClip;
  std::string hideClip;
  std::string buttonClip;
  std::string repairClip;
  Weak<UiText> title;
  Weak<UICustomButton> closeButton;
  Weak<Node> itemsButtonsRoot;
  UIItemGrid grid;
  Weak<UITradeItemPreviewView> itemPreviewView;
  Weak<Node> nonePreviewView;
  Weak<UiText> noneText;
  Weak<UICoinsView> coinsView;
  Weak<Node> panel;
  glm::vec2 maxPanelSize{1280.0f, 720.0f};
  float margin = 12.0f;

  // `provider` must stay alive while the screen is up. Refreshes the grid, selects cell 0 (an
  // empty one shows the empty panel), shows the coins, pushes the screen and plays showClip.
  void Show(RepairDataProvider& provider, std::function<void()> closed = {});
  void Close() override;
  // The catalogue that gives the quality colours (and, for trade, the places compared); by
  // default the game's world items' catalogue, found when the screen starts.
  void SetResources(const ItemsResources* resources) { resources_ = resources; }

  void SelectSlot(int slot);
  // The price button: the repair price taken and the wear reset; the same cell stays selected.
  // Nothing happens when there is nothing to mend or the hero cannot pay.
  void Repair();

  const ItemInfo& selectedItem() const { return selectedItem_; }
  bool previewShown() const;
  bool priceEnabled() const;
  // The inventory the screen works on while it is up, else null.
  RepairDataProvider* provider() const { return provider_; }

  // "title", "closeButton", "itemsButtonsRoot", "itemPreviewView", "nonePreviewView", "noneText",
  // "coinsView", "panel" (nodes), "itemButtonPrefab", "itemButtonsCount", "columns", "spacing",
  // "maxCellSize", "maxPanelSize", "margin", the clips, and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return provider_ != nullptr; }
  void OnEscapeButton() override;
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  bool SelectItem(int slot);
  void Localize();
  void LayOut() const;
  void ShowCoins() const;
  void OnClosePressed();

  RepairDataProvider* provider_ = nullptr;
  const ItemsResources* resources_ = nullptr;
  std::function<void()> closed_;
  ItemInfo selectedItem_;
};

}  // namespace lf

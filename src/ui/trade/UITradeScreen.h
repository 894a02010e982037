// The trade screen: two tabs, the trader's stock (the hero buys) and the hero's backpack (the
// hero sells); the seller's cells in a grid, the selected item's preview compared with what the
// hero wears, the price button (enabled when the buyer can pay), and the hero's coins. Every deal
// goes through the two TradeDataProviders: the buyer's BuyItem first and, only if it agreed, the
// seller's SellItem.
//
// Keys: arrows (d-pad) move through the cells and buttons, Enter (A) selects a cell and, on the
// selected one, makes the deal; Tab (the shoulders) switches tabs; Escape (B) closes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "hero/inventory/ItemInfo.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"
#include "ui/trade/UIItemGrid.h"
#include "ui/trade/UITabPanel.h"

namespace lf {

class ItemsResources;
class TradeDataProvider;
class UIActionButton;
class UICoinsView;
class UICustomButton;
class UITradeItemPreviewView;
class UiText;

class UITradeScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "trade.title";
  static constexpr const char* CLOSE_TAG = "trade.close";
  static constexpr const char* BUY_TAB_TAG = "trade.tab.buy";
  static constexpr const char* SELL_TAB_TAG = "trade.tab.sell";
  static constexpr const char* BUY_TAG = "trade.buy";
  static constexpr const char* SELL_TAG = "trade.sell";
  static constexpr const char* EMPTY_STOCK_TAG = "trade.emptyStock";
  static constexpr const char* EMPTY_BACKPACK_TAG = "trade.emptyBackpack";
  static constexpr const char* WORN_TAG = "inventory.worn";
  static constexpr int BUY_TAB = 0;
  static constexpr int SELL_TAB = 1;

  std::string showClip;
  std::string hideClip;
  std::string buttonClip;
  std::string actionClip;  // a purchase was made
  std::string sellClip;    // a sale was made (actionClip when empty)
  Weak<UiText> titleLabel;
  Weak<UICustomButton> closeButton;
  Weak<Node> itemsButtonsRoot;
  UITabPanel tabPanel;  // its buttons: buyTabButton, sellTabButton
  Weak<UIActionButton> buyTabButton;
  Weak<UIActionButton> sellTabButton;
  UIItemGrid grid;
  Weak<UITradeItemPreviewView> itemPreviewView;
  Weak<Node> nonePreviewView;  // shown when nothing can be selected
  Weak<UiText> noneText;       // its line, per tab
  Weak<UICoinsView> coinsView;
  // The panel holding everything, fitted into its parent less `margin` and at most maxPanelSize.
  Weak<Node> panel;
  glm::vec2 maxPanelSize{1280.0f, 720.0f};
  float margin = 12.0f;

  // Both providers must stay alive while the screen is up. Tab 0 (buying), the first stocked cell
  // selected, the hero's coins; pushes the screen and plays showClip. `closed` runs once when the
  // screen closes.
  void Show(TradeDataProvider& hero, TradeDataProvider& trader, std::function<void()> closed = {});
  // The same for a trader that lives on `traderNode`: the screen closes itself if that node goes
  // (a trader called into a room that is left).
  void Show(TradeDataProvider& hero, TradeDataProvider& trader, Node& traderNode, std::function<void()> closed);
  void Close() override;
  // The catalogue that gives the quality colours (and, for trade, the places compared); by
  // default the game's world items' catalogue, found when the screen starts.
  void SetResources(const ItemsResources* resources) { resources_ = resources; }

  // Selects the tab as its button would.
  void SelectTab(int tab) { tabPanel.SelectTab(tab); }
  // Button `slot` marked selected, and its item in the preview.
  void SelectSlot(int slot);
  // The first cell from `start` on (wrapping round) that holds an item, selected.
  void SelectFirstAvailableItem(int start);
  // The price button: buyer's BuyItem, then seller's SellItem; then the coins, the grid and the
  // next item from the same cell. Nothing happens when the buyer cannot pay or refuses.
  void Deal();

  int selectedTab() const { return tabPanel.selectedTab(); }
  const ItemInfo& selectedItem() const { return selectedItem_; }
  bool previewShown() const;
  bool priceEnabled() const;
  TradeDataProvider* seller() const { return seller_; }
  TradeDataProvider* buyer() const { return buyer_; }

  // "titleLabel", "closeButton", "itemsButtonsRoot", "itemPreviewView", "nonePreviewView",
  // "noneText", "coinsView", "panel", "buyTabButton", "sellTabButton" (nodes), "itemButtonPrefab", "itemButtonsCount", "columns", "spacing", "maxCellSize",
  // "maxPanelSize", "margin", the clips, and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return hero_ != nullptr; }
  void OnEscapeButton() override;
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  bool SelectItem(int slot);
  void OnTabSelect(int tab);
  void Refresh();
  void Localize();
  void LayOut() const;
  void ShowCoins() const;
  void OnClosePressed();
  // What the hero wears, for the comparison.
  void CollectWorn();
  const ItemInfo* WornCounterpart(const ItemInfo& item) const;

  TradeDataProvider* hero_ = nullptr;
  TradeDataProvider* trader_ = nullptr;
  TradeDataProvider* seller_ = nullptr;
  TradeDataProvider* buyer_ = nullptr;
  const ItemsResources* resources_ = nullptr;
  std::function<void()> closed_;
  Weak<Node> traderNode_;
  bool watchTrader_ = false;
  std::vector<ItemInfo> worn_;
  ItemInfo selectedItem_;
};

}  // namespace lf

// The trade screen.
#include "ui/trade/UITradeScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "hero/inventory/DataProviders.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/input/InputState.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UISounds.h"
#include "ui/hud/UICoinsView.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIPanelFit.h"
#include "ui/inventory/UIPriceButton.h"
#include "ui/trade/UITradeItemPreviewView.h"

namespace lf {

void UITradeScreen::Awake() {
  UICanvasController::Awake();
  // A catalogue given through SetResources before this point is kept; the world's is only the
  // fallback. With neither, resources_ stays null, titles are white and WornCounterpart finds
  // nothing to compare.
  if (!resources_) {
    if (const WorldItems* items = WorldItems::Find(runtime())) resources_ = items->catalogue();
  }
  if (UICustomButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) { OnClosePressed(); }));
  }
  // Passed to the grid and the tab panel so that the subscriptions they make are tracked by the
  // screen, like those made here directly.
  const auto keep = [this](Subscription s) { Track(std::move(s)); };
  if (Node* root = itemsButtonsRoot.Get()) {
    grid.Make(runtime(), *root, [this](int slot) {
      // A press on the cell already selected is dropped, so the preview is not rebuilt and the
      // clip not repeated. The slot alone is not enough for that test: SelectItem records the slot
      // of an empty cell too, with the preview hidden. Without hero_ the screen is closed and
      // presses do nothing.
      if (!hero_ || (selectedItem_.slot == slot && previewShown())) return;
      SelectSlot(slot);
      UISounds::Play(runtime(), buttonClip);
    }, keep);
  }
  // The buttons, labels and clip are handed over before Init, which receives only the runtime, the
  // first tab and the subscription keeper.
  tabPanel.buttons = {buyTabButton, sellTabButton};
  tabPanel.labels = {BUY_TAB_TAG, SELL_TAB_TAG};
  tabPanel.buttonClip = buttonClip;
  tabPanel.Init(runtime(), BUY_TAB, keep);
  Track(tabPanel.onTabSelect.Subscribe([this](int tab) { OnTabSelect(tab); }));
  if (UITradeItemPreviewView* preview = itemPreviewView.Get()) {
    if (UIPriceButton* price = preview->priceButton.Get()) {
      Track(price->onClick().Subscribe([this](UiButton&) { Deal(); }));
    }
  }
  Localize();
}

// Run from Awake and again from each Show, so texts follow a language changed while the screen was
// closed. The captions that depend on the tab are set in OnTabSelect instead.
void UITradeScreen::Localize() {
  Runtime& r = runtime();
  if (UiText* title = titleLabel.Get()) title->text = Localizator::GetTextByTag(r, TITLE_TAG);
  // closeButton may be any custom button; only an action button has a caption to set here, so
  // other kinds are left as they are.
  if (auto* close = dynamic_cast<UIActionButton*>(closeButton.Get())) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  tabPanel.Localize(r);
  const std::string worn = Localizator::GetTextByTag(r, WORN_TAG);
  for (const Weak<UIItemButton>& slot : grid.buttons) {
    const UIItemButton* button = slot.Get();
    if (UiText* mark = button ? button->equipView.Get() : nullptr) mark->text = worn;
  }
  if (UITradeItemPreviewView* preview = itemPreviewView.Get()) preview->SetupLocalization();
}

void UITradeScreen::LayOut() const {
  if (Node* box = panel.Get()) FitPanel(*box, maxPanelSize, margin);
  if (const Node* root = itemsButtonsRoot.Get()) grid.LayOut(*root);
}

void UITradeScreen::Show(TradeDataProvider& hero, TradeDataProvider& trader, Node& traderNode,
                         std::function<void()> closed) {
  // Must come first: the plain Show clears traderNode_ and watchTrader_, and would undo the two
  // assignments below.
  Show(hero, trader, std::move(closed));
  traderNode_ = &traderNode;
  // Tells a trader whose node has gone from one that never had a node, since traderNode_ is empty
  // in both cases. Update closes the screen only for the first.
  watchTrader_ = true;
}

void UITradeScreen::Show(TradeDataProvider& hero, TradeDataProvider& trader, std::function<void()> closed) {
  traderNode_ = nullptr;
  watchTrader_ = false;
  // The providers are set before SelectTab below, because OnTabSelect returns at once while either
  // is null and the grid would stay unfilled.
  hero_ = &hero;
  trader_ = &trader;
  closed_ = std::move(closed);
  Localize();
  LayOut();
  tabPanel.SelectTab(BUY_TAB);  // sets seller and buyer, fills the grid, selects the first item
  ShowCoins();
  // Shown again while up: refreshed, not pushed twice.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
  UISounds::Play(runtime(), showClip);
}

void UITradeScreen::Close() {
  UICanvasController::Close();
  // A null hero_ marks the screen as closed: Escape is no longer handled, cell presses are ignored
  // and Update stops early. Clearing seller_ and buyer_ makes Deal do nothing, so no provider is
  // used after the close.
  hero_ = trader_ = seller_ = buyer_ = nullptr;
  traderNode_ = nullptr;
  watchTrader_ = false;
  selectedItem_ = ItemInfo();
  worn_.clear();
  // Taken out first: the callback may show the screen again.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

// Sets the direction of trade that the rest of the screen works with: the grid and selection read
// from seller_, the price check asks buyer_. Refresh has to follow that assignment, and the
// selection comes last so that it compares against a fresh worn_.
void UITradeScreen::OnTabSelect(int tab) {
  if (!hero_ || !trader_) return;
  if (tab == BUY_TAB) {
    seller_ = trader_;
    buyer_ = hero_;
  } else {
    seller_ = hero_;
    buyer_ = trader_;
  }
  if (UiText* line = noneText.Get()) {
    line->text = Localizator::GetTextByTag(runtime(), tab == BUY_TAB ? EMPTY_STOCK_TAG : EMPTY_BACKPACK_TAG);
  }
  if (UITradeItemPreviewView* preview = itemPreviewView.Get()) {
    preview->SetAction(Localizator::GetTextByTag(runtime(), tab == BUY_TAB ? BUY_TAG : SELL_TAG));
  }
  Refresh();
  SelectFirstAvailableItem(0);
}

void UITradeScreen::Refresh() {
  if (!seller_) return;
  // Collected anew with each refresh, as a deal may have removed a worn piece from the hero's
  // items. This replaces the contents of worn_, so a pointer from WornCounterpart must not be kept
  // across it.
  CollectWorn();
  grid.Refresh(*seller_);
}

void UITradeScreen::CollectWorn() {
  worn_.clear();
  if (!hero_) return;
  for (int i = 0; i < hero_->GetItemsCount(); ++i) {
    std::optional<ItemInfo> info = hero_->GetItemInfo(i, TextureHandle{});
    if (info && info->equipFlag == EquipFlag::Equipped) worn_.push_back(std::move(*info));
  }
}

const ItemInfo* UITradeScreen::WornCounterpart(const ItemInfo& item) const {
  // Only equipment that could be put on but is not worn gets a comparison; a worn item or one that
  // cannot be equipped shows plain stats. Places come from the catalogue by item name, so an item
  // unknown to it has no counterpart either. The first worn piece with the same place is returned.
  if (!resources_ || item.equipFlag != EquipFlag::Unequipped) return nullptr;
  const ItemConfig* offered = resources_->FindItemByName(item.name);
  if (!offered || !offered->isEquipment()) return nullptr;
  for (const ItemInfo& piece : worn_) {
    // On the sell tab the item itself may be worn; it is never compared with itself.
    if (seller_ == hero_ && piece.slot == item.slot) continue;
    const ItemConfig* worn = resources_->FindItemByName(piece.name);
    if (worn && worn->isEquipment() && worn->equipment->slot == offered->equipment->slot) return &piece;
  }
  return nullptr;
}

bool UITradeScreen::SelectItem(int slot) {
  // Cleared before the lookup, keeping just the slot, so an empty cell leaves the name empty. Deal
  // relies on that to refuse when nothing is selected.
  selectedItem_ = ItemInfo();
  selectedItem_.slot = slot;
  UITradeItemPreviewView* preview = itemPreviewView.Get();
  std::optional<ItemInfo> info;
  if (seller_) info = seller_->GetItemInfo(slot, preview ? preview->icon() : TextureHandle{});
  if (info) {
    selectedItem_ = std::move(*info);
    if (preview) {
      preview->ShowItem(selectedItem_, WornCounterpart(selectedItem_), resources_);
      // Items that cannot be equipped have no condition to show; -1 makes SetCondition hide the
      // line.
      preview->SetCondition(selectedItem_.equipFlag == EquipFlag::NonEquipable ? -1.0f : selectedItem_.condition);
      preview->SetPrice(selectedItem_.price, buyer_ && buyer_->CheckMoney(selectedItem_.price));
    }
  }
  // Reached for empty cells as well, so the preview and the "none" node swap: exactly one of them
  // is switched on for a given result.
  if (preview) preview->SetShow(info.has_value());
  if (Node* none = nonePreviewView.Get()) none->SetActive(!info);
  return info.has_value();
}

// Marks the cell even if it holds nothing, unlike SelectFirstAvailableItem, which marks only a
// cell where an item was found.
void UITradeScreen::SelectSlot(int slot) {
  grid.MarkSelected(slot);
  SelectItem(slot);
}

void UITradeScreen::SelectFirstAvailableItem(int start) {
  if (!seller_) return;
  const int n = seller_->GetItemsCount();
  for (int k = 0; k < n; ++k) {
    // Wraps round from start: with n = 5 and start = 3 the cells tried are 3, 4, 0, 1, 2. The
    // second modulo brings a negative start into range, so -1 gives -1, then 4. With n = 0 the
    // loop does not run, so there is no division by zero.
    const int slot = ((start + k) % n + n) % n;
    if (SelectItem(slot)) {
      grid.MarkSelected(slot);
      return;
    }
  }
}

void UITradeScreen::Deal() {
  if (!buyer_ || !seller_ || selectedItem_.name.empty()) return;
  // Also reached by Enter on the selected cell, past the price button's own check.
  if (!buyer_->CheckMoney(selectedItem_.price)) return;
  // A copy, because Refresh and SelectFirstAvailableItem below replace selectedItem_, while the
  // deal's slot is still needed for the next selection.
  const ItemInfo deal = selectedItem_;
  // The buyer goes first because it can refuse; the seller's goods are then untouched. SellItem
  // runs only after the buyer has agreed.
  if (!buyer_->BuyItem(deal)) return;
  seller_->SellItem(deal);
  ShowCoins();
  UISounds::Play(runtime(), seller_ == hero_ && !sellClip.empty() ? sellClip : actionClip);
  Refresh();
  // The search starts at the cell just dealt from: if it still holds an item, that one is
  // selected, otherwise the next stocked cell, wrapping to the start. Repeated deals thus carry on
  // from the same place.
  SelectFirstAvailableItem(deal.slot);
}

void UITradeScreen::ShowCoins() const {
  if (UICoinsView* coins = coinsView.Get(); coins && hero_) coins->SetValue(hero_->GetCoins());
}

bool UITradeScreen::previewShown() const {
  const UITradeItemPreviewView* preview = itemPreviewView.Get();
  return preview && preview->show();
}

bool UITradeScreen::priceEnabled() const {
  const UITradeItemPreviewView* preview = itemPreviewView.Get();
  return preview && preview->priceEnabled();
}

void UITradeScreen::OnClosePressed() {
  // The close button and Escape both end here; once the screen has closed, a further press neither
  // closes nor plays the clip again.
  if (!hero_) return;
  Close();
  UISounds::Play(runtime(), hideClip);
}

void UITradeScreen::OnEscapeButton() { OnClosePressed(); }

void UITradeScreen::Update(float deltaTime) {
  // Checked before anything else in the frame, so neither the base update nor a deal can reach the
  // stock of a trader that has gone.
  if (watchTrader_ && hero_ && !traderNode_) {
    Close();  // the trader is gone, and with it the stock the screen reads
    return;
  }
  const InputState* input = runtime().Service<InputState>();
  const bool mine = hero_ && show() && OnTop();
  // Enter on the cell already selected makes the deal; the base then presses the focused cell,
  // which selects a cell not yet selected, so one press never both selects and deals.
  const UICustomButton* focused = focus().focused();
  // Worked out before the base update, whose press may move selectedItem_.slot to the focused cell
  // and would make this test true in the same frame. previewShown() keeps Enter on an empty
  // selected cell from counting as a deal.
  const bool dealOnFocused = mine && input && UIFocusNavigator::SubmitOf(*input) && previewShown() &&
                             grid.IndexOf(dynamic_cast<const UIItemButton*>(focused)) == selectedItem_.slot;
  UICanvasController::Update(deltaTime);
  // hero_ is tested again because the base update can run handlers that close the screen, such as
  // the close button's.
  if (!mine || !hero_) return;
  // Fitted again each frame while the screen is on top, so the panel and cells follow a change in
  // the space they have.
  LayOut();
  if (dealOnFocused) Deal();
  if (!input || !hero_) return;
  const GamepadState& pad = input->gamepad();
  const bool next = input->KeyWentDown(Key::Tab) || pad.button(GamepadButton::RightShoulder).wentDown;
  const bool previous = pad.button(GamepadButton::LeftShoulder).wentDown;
  if ((next || previous) && tabPanel.count() > 0) {
    const int count = tabPanel.count();
    // Adding count - 1 steps back one without going negative: with three tabs, back from tab 0
    // gives (0 + 2) % 3 = 2. If both directions are pressed in one frame, next wins.
    SelectTab((selectedTab() + (next ? 1 : count - 1)) % count);
    UISounds::Play(runtime(), buttonClip);
  }
}

void UITradeScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "titleLabel", titleLabel, "text");
  ReadComponentReference(config, "closeButton", closeButton, "custom button");
  ReadComponentReference(config, "buyTabButton", buyTabButton, "action button");
  ReadComponentReference(config, "sellTabButton", sellTabButton, "action button");
  ReadComponentReference(config, "itemPreviewView", itemPreviewView, "trade item preview");
  ReadComponentReference(config, "noneText", noneText, "text");
  ReadComponentReference(config, "coinsView", coinsView, "coins view");
  ReadNodeReference(config, "itemsButtonsRoot", itemsButtonsRoot);
  ReadNodeReference(config, "nonePreviewView", nonePreviewView);
  ReadNodeReference(config, "panel", panel);
  // Each field from here on falls back to the member's present value, so a configuration needs to
  // name only what it changes. The column count starts at 1, as a grid needs at least one.
  grid.itemButtonPrefab = f.String("itemButtonPrefab", grid.itemButtonPrefab);
  grid.itemButtonsCount = f.IntIn("itemButtonsCount", 0, 256, grid.itemButtonsCount);
  grid.columns = f.IntIn("columns", 1, 64, grid.columns);
  grid.spacing = f.Float("spacing", grid.spacing);
  grid.maxCellSize = f.Float("maxCellSize", grid.maxCellSize);
  margin = f.Float("margin", margin);
  if (f.Has("maxPanelSize")) maxPanelSize = ReadVector2(f, "maxPanelSize", maxPanelSize);
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
  actionClip = f.String("actionClip", actionClip);
  sellClip = f.String("sellClip", sellClip);
}

}  // namespace lf

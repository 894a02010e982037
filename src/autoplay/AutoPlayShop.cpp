// The scripted player at the trader's and the smith's.
#include "autoplay/AutoPlayShop.h"

#include <limits>

#include "autoplay/AutoPlayGear.h"
#include "hero/inventory/DataProviders.h"
#include "loot/world/WorldItems.h"
#include "platform/input/Key.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "ui/dialog/UIDialogScreen.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIPriceButton.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeItemPreviewView.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {
namespace {

constexpr int CLICK_EVERY = 12;   // frames between clicks on a screen (it answers within one)
constexpr int LOOKUP_EVERY = 30;  // frames between searches for screens made on first use
constexpr int MAX_CLICKS = 80;    // a screen that takes more is closed: something does not answer
constexpr int MAX_TRIES = 3;      // price presses on one cell that did not deal
constexpr int HOLD_AFTER_TALK = 30;  // frames waited after a conversation for what it opens
constexpr int POTIONS_WANTED = 8;    // carried down when the coins reach

const Node* PriceNode(UITradeItemPreviewView* preview) {
  UIPriceButton* price = preview ? preview->priceButton.Get() : nullptr;
  return price ? &price->node() : nullptr;
}

}  // namespace

std::vector<ItemInfo> AutoPlayShop::Cells(ItemListDataProvider& provider) {
  std::vector<ItemInfo> cells;
  for (int i = 0; i < provider.GetItemsCount(); ++i) {
    if (std::optional<ItemInfo> info = provider.GetItemInfo(i, TextureHandle{})) {
      info->slot = i;
      cells.push_back(std::move(*info));
    }
  }
  return cells;
}

void AutoPlayShop::NewVisit() {
  traded_ = false;
  repaired_ = false;
}

void AutoPlayShop::FindScreens(long frame) {
  // The trade and repair screens are made from their templates on first use: looked for again
  // until found, and after a scene change (their old nodes are gone).
  if (trade_ && repair_ && dialog_) return;
  if (frame < nextLookup_) return;
  nextLookup_ = frame + LOOKUP_EVERY;
  if (!trade_) trade_ = runtime_.FindComponent<UITradeScreen>(true);
  if (!repair_) repair_ = runtime_.FindComponent<UIRepairScreen>(true);
  if (!dialog_) dialog_ = runtime_.FindComponent<UIDialogScreen>(true);
}

bool AutoPlayShop::Step(long frame) {
  frame_ = frame;
  FindScreens(frame);
  UITradeScreen* trade = trade_.Get();
  UIRepairScreen* repair = repair_.Get();
  const bool tradeUp = trade && trade->show();
  const bool repairUp = repair && repair->show();
  // A screen that went away: the visit's errand there is done, however it closed.
  if (tradeShown_ && !tradeUp) traded_ = true;
  if (repairShown_ && !repairUp) repaired_ = true;
  if ((tradeShown_ && !tradeUp) || (repairShown_ && !repairUp) || (!tradeUp && !repairUp)) {
    coins_ = -1;
    clicks_ = 0;
    tries_.clear();
  }
  if (tradeUp && !tradeShown_) phase_ = TradePhase::Sell;
  tradeShown_ = tradeUp;
  repairShown_ = repairUp;
  if (tradeUp) {
    WorkTrade(*trade);
    return true;
  }
  if (repairUp) {
    WorkRepair(*repair);
    return true;
  }
  if (UIDialogScreen* dialog = dialog_.Get(); dialog && dialog->show()) {
    WorkDialog(*dialog);
    holdUntil_ = frame + HOLD_AFTER_TALK;
    return true;
  }
  // Just after a talk the service's screen comes a frame later: the back key meanwhile would land
  // on it and close it.
  if (frame < holdUntil_) {
    hands_.Stick(glm::vec2(0.0f));
    return true;
  }
  return false;
}

void AutoPlayShop::WorkDialog(UIDialogScreen& screen) {
  hands_.Stick(glm::vec2(0.0f));
  if (frame_ < nextClick_) return;
  nextClick_ = frame_ + CLICK_EVERY;
  // A tap anywhere on the conversation shows its next line; past the last it closes.
  if (UiButton* button = screen.button.Get(); !button || !Click(button->node())) hands_.Tap(Key::Enter);
}

void AutoPlayShop::WorkTrade(UITradeScreen& screen) {
  hands_.Stick(glm::vec2(0.0f));
  const bool buyTab = screen.selectedTab() == UITradeScreen::BUY_TAB;
  TradeDataProvider* hero = buyTab ? screen.buyer() : screen.seller();
  if (!hero) return;
  CountCoins(hero->GetCoins(), buyTab, false);
  if (frame_ < nextClick_) return;
  nextClick_ = frame_ + CLICK_EVERY;
  if (++clicks_ > MAX_CLICKS) phase_ = TradePhase::Close;
  const std::vector<ItemInfo> carried = Cells(*hero);
  const Node* price = PriceNode(screen.itemPreviewView.Get());
  const int wantedTab = phase_ == TradePhase::Sell ? UITradeScreen::SELL_TAB : UITradeScreen::BUY_TAB;
  if (phase_ != TradePhase::Close && screen.selectedTab() != wantedTab) {
    const Weak<UIActionButton>& tab = wantedTab == UITradeScreen::SELL_TAB ? screen.sellTabButton : screen.buyTabButton;
    if (UIActionButton* button = tab.Get(); !button || !Click(button->node())) phase_ = TradePhase::Close;
    return;
  }
  const int cell = phase_ == TradePhase::Sell ? SellCell(carried)
                   : phase_ == TradePhase::Buy ? BuyCell(screen, carried)
                                               : -1;
  if (cell < 0 || cell >= static_cast<int>(screen.grid.buttons.size())) {
    if (phase_ == TradePhase::Close) {
      Close();
      return;
    }
    phase_ = phase_ == TradePhase::Sell ? TradePhase::Buy : TradePhase::Close;
    tries_.clear();
    return;
  }
  const Weak<UIItemButton>& button = screen.grid.buttons[static_cast<std::size_t>(cell)];
  const bool selected = button && button->selected();
  if (selected) ++tries_[cell];
  if (!Deal(button ? &button->node() : nullptr, selected, price, screen.priceEnabled())) {
    tries_[cell] = MAX_TRIES + 1;
  }
}

int AutoPlayShop::SellCell(const std::vector<ItemInfo>& hero) const {
  const ItemsResources* resources = nullptr;
  if (const WorldItems* items = WorldItems::Find(runtime_)) resources = items->catalogue();
  for (const ItemInfo& item : hero) {
    if (item.equipFlag != EquipFlag::Unequipped || item.price <= 0) continue;
    if (tries_.contains(item.slot) && tries_.at(item.slot) > MAX_TRIES) continue;
    if (!IsBetterFind(item, hero, resources)) return item.slot;
  }
  return -1;
}

int AutoPlayShop::BuyCell(UITradeScreen& screen, const std::vector<ItemInfo>& hero) const {
  TradeDataProvider* trader = screen.seller();
  TradeDataProvider* buyer = screen.buyer();
  if (!trader || !buyer || static_cast<int>(hero.size()) >= buyer->GetItemsCount()) return -1;
  const int spare = buyer->GetCoins() - RepairReserve(hero);
  const std::vector<ItemInfo> stock = Cells(*trader);
  // The cheapest stocked supply of the kind wanted most that the spare coins pay for; a kind the
  // stock lacks or that is too dear is not wanted on this visit.
  const auto supply = [&](SupplyWants wants) {
    while (const std::optional<SupplyKind> kind = NextSupply(hero, wants)) {
      // The cheapest that the coins pay for, or a dearer (stronger) one while the coins are three
      // times its price: a small potion heals little of a deep floor's hero.
      int best = -1, bestPrice = 0;
      for (const ItemInfo& item : stock) {
        if (SupplyKindOf(item) != *kind || item.price > spare) continue;
        if (tries_.contains(item.slot) && tries_.at(item.slot) > MAX_TRIES) continue;
        const bool dearer = item.price > bestPrice && item.price * 3 <= spare;
        if (best < 0 || dearer || (item.price < bestPrice && bestPrice * 3 > spare)) best = item.slot, bestPrice = item.price;
      }
      if (best >= 0) return best;
      (*kind == SupplyKind::Potion ? wants.potions : *kind == SupplyKind::Food ? wants.food : wants.portalScrolls) = 0;
    }
    return -1;
  };
  // First what a floor cannot be played without, then a piece better than the one worn (the
  // trader's deeper lists open with the deepest floor reached), then the rest of the supplies.
  if (const int basic = supply({.potions = 4, .food = 2, .portalScrolls = 1}); basic >= 0) return basic;
  const ItemsResources* resources = nullptr;
  if (const WorldItems* items = WorldItems::Find(runtime_)) resources = items->catalogue();
  std::vector<ItemInfo> offered;
  for (const ItemInfo& item : stock) {
    if (!tries_.contains(item.slot) || tries_.at(item.slot) <= MAX_TRIES) offered.push_back(item);
  }
  if (const std::optional<int> gear = BestGearBuy(offered, hero, resources, spare)) return *gear;
  return supply({.potions = POTIONS_WANTED, .food = 2, .portalScrolls = 1});
}

void AutoPlayShop::WorkRepair(UIRepairScreen& screen) {
  hands_.Stick(glm::vec2(0.0f));
  RepairDataProvider* hero = screen.provider();
  if (!hero) return;
  const int coins = hero->GetCoins();
  CountCoins(coins, false, true);
  if (frame_ < nextClick_) return;
  nextClick_ = frame_ + CLICK_EVERY;
  int cell = -1;
  if (++clicks_ <= MAX_CLICKS) {
    for (const ItemInfo& item : Cells(*hero)) {
      if (item.equipFlag != EquipFlag::Equipped || item.condition >= REPAIR_BELOW || item.repairPrice <= 0 ||
          item.repairPrice > coins || (tries_.contains(item.slot) && tries_.at(item.slot) > MAX_TRIES)) {
        continue;
      }
      cell = item.slot;
      break;
    }
  }
  if (cell < 0 || cell >= static_cast<int>(screen.grid.buttons.size())) {
    Close();
    return;
  }
  const Weak<UIItemButton>& button = screen.grid.buttons[static_cast<std::size_t>(cell)];
  const bool selected = button && button->selected();
  if (selected) ++tries_[cell];
  if (!Deal(button ? &button->node() : nullptr, selected, PriceNode(screen.itemPreviewView.Get()),
            screen.priceEnabled())) {
    tries_[cell] = MAX_TRIES + 1;
  }
}

bool AutoPlayShop::Deal(const Node* cell, bool selected, const Node* price, bool enabled) {
  if (!selected) return cell && Click(*cell);
  return price && enabled && Click(*price);
}

void AutoPlayShop::CountCoins(int coins, bool buying, bool repairing) {
  if (coins_ >= 0 && coins != coins_) {
    if (coins < coins_) {
      report_.coinsSpent += coins_ - coins;
      ++(repairing ? report_.repaired : report_.bought);
    } else if (!buying && !repairing) {
      report_.coinsEarned += coins - coins_;
      ++report_.sold;
    }
    tries_.clear();
  }
  coins_ = coins;
}

bool AutoPlayShop::Click(const Node& node) {
  const std::optional<ScreenRect> rect = ScreenRectOf(node);
  if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return false;
  hands_.Click({rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f});
  return true;
}

void AutoPlayShop::Close() {
  hands_.Tap(Key::Escape);
  nextClick_ = frame_ + 30;
}

}  // namespace lf

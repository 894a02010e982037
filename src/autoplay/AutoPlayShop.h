// The scripted player at the trader's and the smith's: works the conversation, the trade screen and
// the repair screen as a person does, by clicks on the shown cells and buttons and the back key.
// On the trade screen it first sells the finds it does not wear that are no better than what it
// wears (the backpack tab), then buys potions, food and a portal scroll with the coins it has,
// keeping back what the smith would take; on the repair screen it mends worn pieces whose condition
// is low while it can pay. The deals are counted in the report as the hero's coins change.
#pragma once

#include <map>
#include <vector>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayReport.h"
#include "hero/inventory/ItemInfo.h"
#include "platform/scene/Weak.h"

namespace lf {

class ItemListDataProvider;
class Node;
class Runtime;
class UIDialogScreen;
class UIRepairScreen;
class UITradeScreen;

class AutoPlayShop {
 public:
  AutoPlayShop(Runtime& runtime, AutoPlayHands& hands, AutoPlayReport& report)
      : runtime_(runtime), hands_(hands), report_(report) {}

  // When a conversation, the trade or the repair screen is up, works it this frame: true. Nothing
  // is done (false) when none is up.
  bool Step(long frame);
  // A new visit to the town: the trader and the smith are to be seen again.
  void NewVisit();
  bool traded() const { return traded_; }
  bool repaired() const { return repaired_; }

  // Every cell the provider describes, in order.
  static std::vector<ItemInfo> Cells(ItemListDataProvider& provider);

 private:
  enum class TradePhase { Sell, Buy, Close };

  void FindScreens(long frame);
  void WorkDialog(UIDialogScreen& screen);
  void WorkTrade(UITradeScreen& screen);
  void WorkRepair(UIRepairScreen& screen);
  // A deal in the trade screen's phase: the cell to trade, or -1 when the phase has nothing left.
  int SellCell(const std::vector<ItemInfo>& hero) const;
  int BuyCell(UITradeScreen& screen, const std::vector<ItemInfo>& hero) const;
  // Selects the cell by its button, or presses the price once it is selected; false when neither
  // can be clicked.
  bool Deal(const Node* cell, bool selected, const Node* price, bool enabled);
  void CountCoins(int coins, bool buying, bool repairing);
  bool Click(const Node& node);
  void Close();

  Runtime& runtime_;
  AutoPlayHands& hands_;
  AutoPlayReport& report_;
  long frame_ = 0;
  long nextLookup_ = 0;
  long nextClick_ = 0;
  long holdUntil_ = 0;
  Weak<UITradeScreen> trade_;
  Weak<UIRepairScreen> repair_;
  Weak<UIDialogScreen> dialog_;
  bool tradeShown_ = false;
  bool repairShown_ = false;
  TradePhase phase_ = TradePhase::Sell;
  int coins_ = -1;  // the hero's coins at the last look, -1 with no screen up
  int clicks_ = 0;  // on the screen that is up; a screen that takes too many is closed
  std::map<int, int> tries_;  // price presses per cell that did not deal
  bool traded_ = false;
  bool repaired_ = false;
};

}  // namespace lf

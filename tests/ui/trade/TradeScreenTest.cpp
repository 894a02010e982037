// The trade screen between the hero's backpack and a trader's stock: which cell it offers, when the
// price button can be pressed, what a purchase and a sale change, the tabs, the comparison with
// what is worn, and the touch, mouse and keyboard paths to all of it.
#include <gtest/gtest.h>

#include "TradeScreenFixture.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIPriceButton.h"

namespace lf {
namespace {

// The tests run the real trade screen over a TradeWorld. Each one builds the stack, then sets the
// trader's stock and any items or coins before the screen is shown, so the opening selection
// already reflects them. Actions go in as taps and keys or as direct calls such as SelectSlot and
// Deal. A direct Deal() goes round the price button, so it tests the screen's own checks rather
// than the button's state. Results are read both from the screen (getters and the texts at these
// template paths) and from the hero's data, which must agree.
constexpr const char* PRICE = "Safe/Panel/Preview/Item/Price";
constexpr const char* NONE = "Safe/Panel/Preview/None";
constexpr const char* ITEM = "Safe/Panel/Preview/Item";
constexpr const char* COMPARE = "Safe/Panel/Preview/Item/Body/Compare";

class TradeScreenTest : public test::TradeScreenFixture {
 protected:
  std::string SlotPath(int i) { return "Safe/Panel/Grid/Slot" + std::to_string(i); }
  // Hands out a reference without a null check, so i must name a cell that exists in the grid.
  UIItemButton& Slot(int i) { return *At(*trade, SlotPath(i)).GetComponent<UIItemButton>(); }
  std::string Coins() { return TextAt(*trade, "Safe/Panel/Coins/Text"); }
  std::string Price() { return TextAt(*trade, PRICE + std::string("/Label")); }
  // Walks the 24 backpack cells by index. An empty cell gives null, so the record is tested before
  // its name is read. It counts matching cells.
  int Count(const std::string& name) {
    int count = 0;
    for (int i = 0; i < 24; ++i) {
      if (const Data::Item* record = world.inventory.GetItemData(i); record && record->name == name) ++count;
    }
    return count;
  }
};

TEST_F(TradeScreenTest, OpensOnTheFirstStockedCellAndOnTheEmptyPanelForAnEmptyStock) {
  Build();
  // Cells 0 and 1 are blank on purpose: a screen that simply opened on cell 0 would fail here,
  // while one that searches for a filled cell lands on 2.
  world.Stock({"", "", "Sword", "Potion"});
  // 50 lies between the two prices, 100 for the sword and 5 for the potion, so one purse shows the
  // price button in both states.
  world.hero.money = 50;
  ShowTrade();
  EXPECT_TRUE(trade->show());
  EXPECT_EQ(trade->selectedTab(), UITradeScreen::BUY_TAB);
  EXPECT_EQ(trade->seller(), &world.stock);
  EXPECT_EQ(trade->selectedItem().slot, 2);
  EXPECT_TRUE(Slot(2).selected());
  EXPECT_TRUE(Slot(0).disable() && Slot(1).disable()) << "empty cells cannot be chosen";
  EXPECT_TRUE(ActiveAt(*trade, ITEM));
  EXPECT_FALSE(ActiveAt(*trade, NONE));
  EXPECT_EQ(Price(), "100");
  EXPECT_FALSE(trade->priceEnabled()) << "50 coins do not pay 100";
  EXPECT_EQ(Coins(), "50");
  trade->SelectSlot(3);
  EXPECT_EQ(Price(), "5");
  EXPECT_TRUE(trade->priceEnabled());
  trade->Close();
  EXPECT_EQ(closedCount, 1);

  // The same screen is shown a second time, so anything left over from the sword and potion
  // preview would be caught by the checks below.
  world.Stock({});
  ShowTrade();
  EXPECT_FALSE(ActiveAt(*trade, ITEM));
  EXPECT_TRUE(ActiveAt(*trade, NONE));
  EXPECT_EQ(TextAt(*trade, NONE + std::string("/Text")), "Mirela has nothing to offer yet.");
}

TEST_F(TradeScreenTest, APurchasePaysTheListPriceAndTheSameCellIsOfferedAgain) {
  Build();
  world.Stock({"Potion", "Sword"});
  // 120 pays for one sword at 100 and leaves 20, which is too little for a second. The repeated
  // attempts below therefore have to be refused.
  world.hero.money = 120;
  ShowTrade();
  trade->SelectSlot(1);
  Tap(At(*trade, PRICE));
  EXPECT_EQ(world.hero.money, 20);
  EXPECT_EQ(Count("Sword"), 1);
  EXPECT_EQ(Coins(), "20");
  EXPECT_EQ(trade->selectedItem().slot, 1) << "the stock never shrinks: the sword is offered again";
  EXPECT_FALSE(trade->priceEnabled()) << "and cannot be paid a second time";
  Tap(At(*trade, PRICE));
  EXPECT_EQ(world.hero.money, 20) << "a disabled price button does nothing";
  // The tap before this was stopped at the button. This call skips the button, so the refusal has
  // to come from the deal itself.
  trade->Deal();
  EXPECT_EQ(world.hero.money, 20) << "nor does a deal the buyer cannot pay";
  EXPECT_EQ(Count("Sword"), 1);
}

TEST_F(TradeScreenTest, AFullBackpackStopsThePurchaseBeforeAnythingChanges) {
  Build();
  // One loaf per cell leaves none of the 24 cells free.
  for (int i = 0; i < 24; ++i) world.Add("Bread");
  world.Stock({"Potion"});
  world.hero.money = 100;
  ShowTrade();
  // The button answers for the money only: it stays enabled with 100 coins against a full
  // backpack. The lack of room is found inside Deal(), which must refuse before it takes any
  // coins.
  ASSERT_TRUE(trade->priceEnabled()) << "the money is there";
  trade->Deal();
  EXPECT_EQ(world.hero.money, 100);
  EXPECT_EQ(Count("Potion"), 0);
  EXPECT_EQ(world.stock.inventory().items[0]->name, "Potion");
}

TEST_F(TradeScreenTest, SellingTakesTheItemAndOffersTheNextFilledCellWrappingRound) {
  Build();
  world.Stock({"Potion"});
  const int bread = world.Add("Bread");        // cell 0, sells for 2
  const int idol = world.Add("Idol");          // cell 1, worth nothing
  // Cells 2 to 22 are emptied and cell 23 is filled by writing to the hero's data directly, before
  // the screen is shown. That leaves bread at 0, the idol at 1 and the sword at 23, with a long
  // gap that the search for the next filled cell has to cross.
  for (int i = 2; i < 23; ++i) world.hero.inventory.items[static_cast<std::size_t>(i)].reset();
  world.hero.inventory.items[23] = Data::Item{"Sword", 0.0f, false, ""};  // the last cell
  world.hero.money = 0;
  ShowTrade();
  trade->SelectTab(UITradeScreen::SELL_TAB);
  EXPECT_EQ(trade->seller(), &world.inventory);
  EXPECT_EQ(trade->buyer(), &world.stock);
  EXPECT_EQ(trade->selectedItem().slot, bread);
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Preview/Item/Action"), "Sell for");

  trade->SelectSlot(idol);
  EXPECT_EQ(Price(), "0");
  EXPECT_FALSE(trade->priceEnabled()) << "the trader does not pay for what is worth nothing";

  trade->SelectSlot(23);
  EXPECT_EQ(Price(), "100");
  trade->Deal();
  EXPECT_EQ(world.hero.money, 100);
  EXPECT_EQ(world.inventory.GetItemData(23), nullptr);
  EXPECT_EQ(trade->selectedItem().slot, bread) << "after the last cell the search starts again at the top";
  EXPECT_TRUE(Slot(bread).selected());
  EXPECT_TRUE(Slot(23).disable());

  // The last item that sells: the backpack holds only the idol afterwards.
  trade->Deal();
  // The bread adds 2 to the 100 from the sword. The search then goes on from cell 0 to cell 1 and
  // stops at the idol: it looks for filled cells, not for ones that can be sold.
  EXPECT_EQ(world.hero.money, 102);
  EXPECT_EQ(trade->selectedItem().slot, idol);
  world.inventory.RemoveItem(idol);
  // The sell tab is already current. It is selected again after the idol has been removed, so the
  // screen chooses from a backpack that is now empty.
  trade->SelectTab(UITradeScreen::SELL_TAB);
  EXPECT_TRUE(ActiveAt(*trade, NONE));
  EXPECT_EQ(TextAt(*trade, NONE + std::string("/Text")), "Your backpack is empty: nothing to sell.");
}

TEST_F(TradeScreenTest, SellingAWornItemTakesItOffFirst) {
  Build();
  world.Stock({"Potion"});
  const int helmet = world.Add("Helmet");
  world.inventory.EquipItem(helmet);
  // Makes sure the helmet really is worn before the sale. Key 0 is its entry in the host's record,
  // and that entry must be gone afterwards.
  ASSERT_EQ(world.host.worn.count(0), 1u);
  ShowTrade();
  trade->SelectTab(UITradeScreen::SELL_TAB);
  EXPECT_TRUE(Slot(helmet).equipView->node().activeSelf()) << "the worn mark";
  // The helmet is the only item, so the tab has already selected it. The sale must clear both the
  // host's record and the hero's equipment list.
  trade->Deal();
  EXPECT_EQ(world.host.worn.count(0), 0u);
  EXPECT_TRUE(world.hero.equipments.empty());
  EXPECT_EQ(world.hero.money, 40);
}

TEST_F(TradeScreenTest, TheTabsSwapSellerAndBuyerAndComeBackToTheStocksFirstCell) {
  Build();
  // The stock has cell 0 empty and cell 1 filled, while the backpack has the reverse. Whether
  // Slot(1) is disabled therefore tells which of the two the grid is showing.
  world.Stock({"", "Sword", "Potion"});
  world.Add("Bread");
  ShowTrade();
  UIActionButton* buy = trade->buyTabButton.Get();
  UIActionButton* sell = trade->sellTabButton.Get();
  ASSERT_TRUE(buy && sell);
  EXPECT_TRUE(buy->disable()) << "the current tab shows as a pressed-in button";
  EXPECT_FALSE(sell->disable());
  Tap(sell->node());
  EXPECT_EQ(trade->selectedTab(), UITradeScreen::SELL_TAB);
  EXPECT_FALSE(buy->disable());
  EXPECT_TRUE(sell->disable());
  EXPECT_EQ(trade->selectedItem().name, "Bread");
  EXPECT_TRUE(Slot(1).disable()) << "the grid shows the backpack";
  Key(Key::Tab);
  EXPECT_EQ(trade->selectedTab(), UITradeScreen::BUY_TAB);
  EXPECT_EQ(trade->selectedItem().slot, 1) << "the stock's first filled cell";
  EXPECT_FALSE(Slot(1).disable());
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Preview/Item/Action"), "Buy for");
  // A controller's shoulders switch tabs too.
  game.input().SetGamepadConnected(true);
  // The button is down for one frame and up for the next, so the screen sees one finished press
  // before the other shoulder is used.
  game.input().SetGamepadButton(GamepadButton::RightShoulder, true);
  game.Run(1, FRAME);
  game.input().SetGamepadButton(GamepadButton::RightShoulder, false);
  game.Run(1, FRAME);
  EXPECT_EQ(trade->selectedTab(), UITradeScreen::SELL_TAB);
  game.input().SetGamepadButton(GamepadButton::LeftShoulder, true);
  game.Run(1, FRAME);
  game.input().SetGamepadButton(GamepadButton::LeftShoulder, false);
  game.Run(1, FRAME);
  EXPECT_EQ(trade->selectedTab(), UITradeScreen::BUY_TAB);
}

TEST_F(TradeScreenTest, AnOfferedPieceIsComparedWithThePieceWornInItsPlace) {
  Build();
  world.Stock({"Helmet", "Plate", "Potion"});
  // The worn helmet carries 2 strength and the offered one has no bonus, which makes the
  // difference below -2.
  const int worn = world.Add("Helmet", 0.0f, R"({"strength":2,"dexterity":0,"vitality":1})");
  world.inventory.EquipItem(worn);
  world.Add("Helmet");  // a spare, not worn
  ShowTrade();
  ASSERT_EQ(trade->selectedItem().name, "Helmet");
  EXPECT_TRUE(ActiveAt(*trade, COMPARE));
  EXPECT_NE(TextAt(*trade, COMPARE).find("Green Helmet.title"), std::string::npos) << TextAt(*trade, COMPARE);
  // The piece's own bonus comes first and the difference from the worn piece in brackets: 0, and 0
  // - 2 = -2.
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Preview/Item/Body/Stats/Strength/Value"), "+0 (-2)");
  trade->SelectSlot(1);
  EXPECT_FALSE(ActiveAt(*trade, COMPARE)) << "nothing is worn on the body";
  trade->SelectSlot(2);
  EXPECT_FALSE(ActiveAt(*trade, COMPARE)) << "a potion is not compared";

  trade->SelectTab(UITradeScreen::SELL_TAB);
  trade->SelectSlot(worn);
  EXPECT_FALSE(ActiveAt(*trade, COMPARE)) << "the worn helmet is not compared with itself";
  // The spare was added straight after the worn helmet and lies in the next cell. It is the same
  // kind of item, so the comparison depends on which cell is worn, not on the name.
  trade->SelectSlot(worn + 1);
  EXPECT_TRUE(ActiveAt(*trade, COMPARE));
}

TEST_F(TradeScreenTest, KeysAndTouchesChooseBuyAndClose) {
  Build();
  world.Stock({"Potion", "Bread"});
  world.hero.money = 100;
  ShowTrade();
  Tap(At(*trade, SlotPath(1)));
  EXPECT_EQ(trade->selectedItem().name, "Bread");
  // Enter on the selected cell buys it; on another cell it only selects that one.
  trade->focus().SetFocused(&Slot(0));
  Key(Key::Enter);
  EXPECT_EQ(trade->selectedItem().name, "Potion");
  EXPECT_EQ(world.hero.money, 100);
  Key(Key::Enter);
  EXPECT_EQ(world.hero.money, 95);
  EXPECT_EQ(Count("Potion"), 1);
  Key(Key::Escape);
  Run(0.3f);
  EXPECT_FALSE(trade->show());
  EXPECT_EQ(closedCount, 1);
}

TEST_F(TradeScreenTest, ClosesItselfWhenTheTraderGoes) {
  Build();
  world.Stock({"Potion"});
  Node* pedlar = game.scene().CreateNode("Pedlar");
  // This form of Show also takes the node that the trade depends on.
  trade->Show(world.inventory, world.stock, *pedlar, [this] { ++closedCount; });
  Run(0.3f);
  ASSERT_TRUE(trade->show());
  // Close() is not called here. The screen has to notice the loss of the node by itself during the
  // frames that follow, and still report the closing exactly once.
  pedlar->Destroy();
  Run(0.3f);
  EXPECT_FALSE(trade->show());
  EXPECT_EQ(closedCount, 1);
  EXPECT_EQ(trade->seller(), nullptr) << "nothing of the gone stock is read again";
}

TEST_F(TradeScreenTest, SpeaksRussian) {
  Build(1);
  world.Stock({"Potion"});
  world.Add("Bread");
  ShowTrade();
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/BuyTab/Label"), "Купить");
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/SellTab/Label"), "Продать");
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Close/Label"), "Закрыть");
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Preview/Item/Action"), "Купить за");
  // The action label changes with the tab, so its translation is checked on both.
  trade->SelectTab(UITradeScreen::SELL_TAB);
  EXPECT_EQ(TextAt(*trade, "Safe/Panel/Preview/Item/Action"), "Продать за");
}

}  // namespace
}  // namespace lf

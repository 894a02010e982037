// The repair screen over the hero's inventory: what it offers to mend, when the price button can
// be pressed, and what a repair changes, by touch and by keys.
#include <gtest/gtest.h>

#include "TradeScreenFixture.h"
#include "ui/inventory/UIItemButton.h"

namespace lf {
namespace {

// Fills the cells and purse of a test hero, opens the repair screen over them, and compares its
// texts, the money and the items' wear before and after a repair. An item's condition counts wear,
// so 0 is whole and 1 is broken, while the screen shows the reverse: 1.0 reads as 0%. The price
// grows with the wear: a sword at 1.0 costs 100 and a helmet at 0.5 costs 20. The tests set up
// items and money before ShowRepair.
constexpr const char* PRICE = "Safe/Panel/Preview/Item/Price";
constexpr const char* NONE = "Safe/Panel/Preview/None";
constexpr const char* CONDITION = "Safe/Panel/Preview/Item/Body/Condition";

class RepairScreenTest : public test::TradeScreenFixture {
 protected:
  // The number is both the inventory cell and the end of the node's name. The cell must exist and
  // carry a UIItemButton, as the result is dereferenced unchecked.
  UIItemButton& Slot(int i) { return *At(*repair, "Safe/Panel/Grid/Slot" + std::to_string(i)).GetComponent<UIItemButton>(); }
  std::string Price() { return TextAt(*repair, PRICE + std::string("/Label")); }
};

TEST_F(RepairScreenTest, ABrokenItemIsMendedForItsWholePriceAndStaysSelected) {
  Build();
  const int sword = world.Add("Sword", 1.0f);  // broken: nothing left of it
  world.inventory.EquipItem(sword);
  world.hero.money = 130;
  ShowRepair();
  EXPECT_TRUE(repair->show());
  EXPECT_EQ(repair->selectedItem().slot, sword);
  EXPECT_EQ(TextAt(*repair, CONDITION), "Condition: 0%");
  EXPECT_EQ(Price(), "100");
  EXPECT_TRUE(repair->priceEnabled());
  EXPECT_EQ(TextAt(*repair, "Safe/Panel/Coins/Text"), "130");

  // 130 - 100 leaves 30 coins, and the wear drops from 1 to 0.
  Tap(At(*repair, PRICE));
  EXPECT_EQ(world.hero.money, 30);
  EXPECT_FLOAT_EQ(world.inventory.GetItemData(sword)->condition, 0.0f);
  ASSERT_EQ(world.host.repaired.size(), 1u) << "the hero is told";
  EXPECT_EQ(repair->selectedItem().slot, sword);
  EXPECT_EQ(Price(), "0");
  // The 30 coins left would cover a price of 0, so it is the missing wear that locks the button.
  EXPECT_FALSE(repair->priceEnabled()) << "nothing left to mend";
  EXPECT_EQ(TextAt(*repair, CONDITION), "Condition: 100%");
  EXPECT_EQ(TextAt(*repair, "Safe/Panel/Coins/Text"), "30");
  EXPECT_TRUE(Slot(sword).equipView->node().activeSelf()) << "still worn";
}

TEST_F(RepairScreenTest, ThePriceButtonWaitsForWearAndMoney) {
  Build();
  world.Add("Potion");                 // cell 0: nothing to mend
  const int helmet = world.Add("Helmet", 0.5f);  // cell 1: 20 to mend
  const int plate = world.Add("Plate", 0.26f);   // cell 2: 26 to mend
  world.hero.money = 25;
  ShowRepair();
  EXPECT_EQ(repair->selectedItem().slot, 0);
  EXPECT_FALSE(repair->priceEnabled()) << "a potion needs no repair";
  EXPECT_FALSE(ActiveAt(*repair, CONDITION)) << "and has no condition to show";
  repair->SelectSlot(helmet);
  EXPECT_EQ(Price(), "20");
  EXPECT_TRUE(repair->priceEnabled());
  repair->SelectSlot(plate);
  EXPECT_EQ(Price(), "26");
  EXPECT_FALSE(repair->priceEnabled()) << "25 coins do not pay 26";
  // Calls Repair directly, past the locked button: it has to refuse by itself and leave both the
  // coins and the wear as they were.
  repair->Repair();
  EXPECT_EQ(world.hero.money, 25);
  EXPECT_FLOAT_EQ(world.inventory.GetItemData(plate)->condition, 0.26f);
  // Enter on the selected cell repairs it.
  repair->SelectSlot(helmet);
  // Enter goes to the focused cell, so the focus is put on the helmet as well as the selection. 25
  // - 20 leaves 5 coins.
  repair->focus().SetFocused(&Slot(helmet));
  Key(Key::Enter);
  EXPECT_EQ(world.hero.money, 5);
  EXPECT_FLOAT_EQ(world.inventory.GetItemData(helmet)->condition, 0.0f);
}

TEST_F(RepairScreenTest, AnEmptyFirstCellShowsTheEmptyPanelAndEscapeCloses) {
  Build(1);
  // Written straight into cell 3 so that cells 0 to 2 stay empty; items added through world.Add
  // fill the cells from 0 up.
  world.hero.inventory.items[3] = Data::Item{"Sword", 0.5f, false, ""};
  ShowRepair();
  EXPECT_TRUE(ActiveAt(*repair, NONE)) << "no search for a filled cell: the first one is shown";
  EXPECT_EQ(TextAt(*repair, NONE + std::string("/Text")), "Ячейка пуста. Выберите вещь для починки.");
  EXPECT_EQ(TextAt(*repair, "Safe/Panel/Title"), "Кузница Боруна");
  Tap(At(*repair, "Safe/Panel/Grid/Slot3"));
  EXPECT_FALSE(ActiveAt(*repair, NONE));
  EXPECT_EQ(TextAt(*repair, "Safe/Panel/Preview/Item/Action"), "Починить за");
  EXPECT_EQ(TextAt(*repair, CONDITION), "Состояние: 50%");
  Key(Key::Escape);
  // Gives the closing time to finish before the screen must report itself hidden and its close
  // callback must have run once.
  Run(0.3f);
  EXPECT_FALSE(repair->show());
  EXPECT_EQ(closedCount, 1);
}

}  // namespace
}  // namespace lf

// The trader's side of a trade: its cells at list prices, a purse that pays for anything priced,
// and a stock that never shrinks, met by the hero's backpack as the other side.
#include <gtest/gtest.h>

#include "trade/TradeFixture.h"

namespace lf {
namespace {

// Runs the trader's half of a deal against the hero's real backpack, both held by one TradeWorld
// over a shared catalogue. A test fills the stock by cell, takes an ItemInfo from it, and hands
// that same description to both sides: the backpack takes the coins and adds the item, and the
// stock confirms the sale without changing.
class TraderStockTest : public ::testing::Test {
 protected:
  test::TradeWorld world;
};

TEST_F(TraderStockTest, DescribesItsCellsAtTheirListPrices) {
  // Cell 1 stays empty and cell 3 holds a name that the catalogue lacks; both must describe as
  // nothing.
  world.Stock({"Sword", "", "Potion", "Ghost"});
  TraderStock& stock = world.stock;
  EXPECT_EQ(stock.GetItemsCount(), 24);
  EXPECT_EQ(stock.GetCoins(), 0);
  EXPECT_FALSE(stock.GetItemInfo(1, {}).has_value()) << "empty cell";
  EXPECT_FALSE(stock.GetItemInfo(3, {}).has_value()) << "not in the catalogue";
  // -1 and 24 are the nearest indexes outside the 24 cells.
  EXPECT_FALSE(stock.GetItemInfo(-1, {}).has_value());
  EXPECT_FALSE(stock.GetItemInfo(24, {}).has_value());

  const std::optional<ItemInfo> sword = stock.GetItemInfo(0, {});
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->slot, 0);
  EXPECT_EQ(sword->name, "Sword");
  EXPECT_EQ(sword->price, 100) << "the list price, no quality factor";
  EXPECT_EQ(sword->equipFlag, EquipFlag::Unequipped);
  EXPECT_EQ(sword->quality, ItemQuality::White);
  EXPECT_EQ(sword->weaponType, WeaponType::OneHanded);
  EXPECT_EQ(sword->title, "Sword.title");
  EXPECT_EQ(sword->repairPrice, 0);
  EXPECT_FLOAT_EQ(sword->condition, 1.0f);

  const std::optional<ItemInfo> potion = stock.GetItemInfo(2, {});
  ASSERT_TRUE(potion);
  EXPECT_EQ(potion->price, 5) << "not halved: that is the hero's selling price";
  EXPECT_EQ(potion->equipFlag, EquipFlag::NonEquipable);
}

TEST_F(TraderStockTest, PaysForAnythingPricedAndRefusesWhatIsWorthNothing) {
  TraderStock& stock = world.stock;
  struct Case {
    int price;
    bool accepted;
  };
  // Prices 1 and 0 mark the boundary: anything above zero is accepted, whatever the amount.
  for (const Case c : {Case{1, true}, Case{500, true}, Case{0, false}, Case{-3, false}}) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(stock.CheckMoney(c.price), c.accepted);
    ItemInfo offer;
    offer.name = "Idol";
    offer.price = c.price;
    EXPECT_EQ(stock.BuyItem(offer), c.accepted);
  }
  // The hero's quest idol sells for 0: the trader will not take it.
  const int idol = world.Add("Idol");
  EXPECT_FALSE(stock.CheckMoney(world.inventory.DescribeItem(idol)->price));
}

TEST_F(TraderStockTest, BuyingTwiceLeavesTheStockWholeAndGivesPlainWhiteCopies) {
  world.Stock({"Sword", "Potion"});
  // Pays for two swords at 100 and leaves 50, too little for a third.
  world.hero.money = 250;
  const std::optional<ItemInfo> sword = world.stock.GetItemInfo(0, {});
  ASSERT_TRUE(sword);
  for (int purchase = 0; purchase < 2; ++purchase) {
    SCOPED_TRACE(purchase);
    // The hero's side goes first, because it is the one that can refuse for lack of coins. The
    // description taken before the loop stays usable for the second purchase, as the sold cell is
    // kept.
    ASSERT_TRUE(world.inventory.BuyItem(*sword));
    EXPECT_TRUE(world.stock.SellItem(*sword));
  }
  EXPECT_EQ(world.hero.money, 50);
  const std::vector<std::optional<Data::Item>> stockCells = world.stock.inventory().items;
  EXPECT_EQ(stockCells[0]->name, "Sword") << "the stock never shrinks";
  // The two swords don't stack; each takes its own cell.
  for (int cell : {0, 1}) {
    const Data::Item* record = world.inventory.GetItemData(cell);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, (Data::Item{"Sword", 0.0f, false, ""}));
    EXPECT_EQ(world.inventory.DescribeItem(cell)->quality, ItemQuality::White);
  }
  EXPECT_FALSE(world.inventory.CheckMoney(sword->price)) << "50 coins do not buy a third";
  EXPECT_FALSE(world.inventory.BuyItem(*sword));
  // A refused purchase must leave the purse untouched.
  EXPECT_EQ(world.hero.money, 50);
}

}  // namespace
}  // namespace lf

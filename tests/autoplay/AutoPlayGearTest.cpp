// The scripted player's shopping list and repair reserve, over plain item records.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/AutoPlayGear.h"

namespace lf {
namespace {

ItemInfo Supply(const char* name) {
  ItemInfo item;
  item.name = name;
  return item;
}

ItemInfo Worn(const char* name, int repairPrice) {
  ItemInfo item;
  item.name = name;
  item.equipFlag = EquipFlag::Equipped;
  item.repairPrice = repairPrice;
  return item;
}

TEST(AutoPlayGear, SuppliesAreToldByNameAndEquipmentIsNeverASupply) {
  EXPECT_EQ(SupplyKindOf(Supply("ItemPotionSmall")), SupplyKind::Potion);
  EXPECT_EQ(SupplyKindOf(Supply("ItemPotionMedium")), SupplyKind::Potion);
  EXPECT_EQ(SupplyKindOf(Supply("ItemFoodBread")), SupplyKind::Food);
  EXPECT_EQ(SupplyKindOf(Supply("ItemScrollPortal")), SupplyKind::PortalScroll);
  EXPECT_EQ(SupplyKindOf(Supply("ItemScrollRoom")), SupplyKind::None);
  EXPECT_EQ(SupplyKindOf(Supply("ItemBandage")), SupplyKind::None);
  ItemInfo gear = Supply("ItemPotionShapedHelmet");
  gear.equipFlag = EquipFlag::Unequipped;
  EXPECT_EQ(SupplyKindOf(gear), SupplyKind::None);
}

TEST(AutoPlayGear, TheNextSupplyFillsTheBasicsFirstThenTheRest) {
  const ItemInfo potion = Supply("ItemPotionSmall"), food = Supply("ItemFoodBread"),
                 scroll = Supply("ItemScrollPortal"), bandage = Supply("ItemBandage");
  struct Case {
    std::vector<ItemInfo> carried;
    std::optional<SupplyKind> next;
  };
  const std::vector<Case> cases = {
      {{}, SupplyKind::Potion},
      {{bandage, potion}, SupplyKind::Potion},
      {{potion, potion}, SupplyKind::Food},
      {{potion, potion, food, food}, SupplyKind::PortalScroll},
      {{potion, potion, food, food, scroll}, SupplyKind::Potion},
      {{potion, potion, potion, potion, food, food, scroll}, SupplyKind::Food},
      {{potion, potion, potion, potion, food, food, food, scroll}, std::nullopt},
      {{potion, potion, potion, potion, potion, food, food, food, food, scroll, scroll}, std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(NextSupply(cases[i].carried), cases[i].next) << "case " << i;
  }
}

TEST(AutoPlayGear, AKindThatIsNotWantedIsSkipped) {
  // The trader's shop lacks a kind (or it is too dear): the list goes on with the others.
  SupplyWants wants;
  wants.potions = 0;
  EXPECT_EQ(NextSupply({}, wants), SupplyKind::Food);
  wants.food = 0;
  EXPECT_EQ(NextSupply({}, wants), SupplyKind::PortalScroll);
  wants.portalScrolls = 0;
  EXPECT_EQ(NextSupply({}, wants), std::nullopt);
}

TEST(AutoPlayGear, TheReserveIsWhatTheSmithWouldTakeForWornPiecesOnly) {
  ItemInfo carried = Worn("ItemSwordRusty", 40);
  carried.equipFlag = EquipFlag::Unequipped;  // a carried piece is sold, not mended
  const int base = RepairReserve({});
  EXPECT_GT(base, 0);
  EXPECT_EQ(RepairReserve({Worn("ItemClubWooden", 12), Worn("ItemTunicCloth", 30), carried}), base + 42);
}

TEST(AutoPlayGear, NothingIsBetterWithoutACatalogue) {
  ItemInfo find = Supply("ItemSwordIron");
  find.equipFlag = EquipFlag::Unequipped;
  EXPECT_FALSE(IsBetterFind(find, {}, nullptr));
}

}  // namespace
}  // namespace lf

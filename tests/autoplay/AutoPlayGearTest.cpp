// The scripted player's shopping list and repair reserve, over plain item records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/AutoPlayGear.h"
#include "items/catalogue/ItemsConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "platform/json/Json.h"

namespace lf {
namespace {

// Everything but the name keeps its default, the equip flag included; that default is what lets
// the item count as a supply.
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

// The name decides the kind, but only for items that aren't equipment. A room scroll gives None,
// so beginning with "ItemScroll" is not enough, and the helmet with "Potion" in its name gives
// None because its equip flag marks it as gear.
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

// The basics are two potions, two food and one portal scroll, asked for in that order. After them
// the list tops up to four potions and then three food. With two potions, two food and a scroll
// the answer is a potion again; with four potions it is food; with three food as well nothing is
// left to buy. Carrying more than that also gives nothing, and a bandage counts towards no kind.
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
  // The wants are set to zero one after another and stay so, while nothing is carried; each step
  // therefore shows the next kind in the order taking over.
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
  // The reserve for no gear at all is above zero, and the sum is checked relative to it, so that
  // base amount can change without touching this test. The worn pieces add 12 + 30 = 42, and the
  // 40 of the unworn sword is left out.
  const int base = RepairReserve({});
  EXPECT_GT(base, 0);
  EXPECT_EQ(RepairReserve({Worn("ItemClubWooden", 12), Worn("ItemTunicCloth", 30), carried}), base + 42);
}

TEST(AutoPlayGear, NothingIsBetterWithoutACatalogue) {
  ItemInfo find = Supply("ItemSwordIron");
  find.equipFlag = EquipFlag::Unequipped;
  // Nothing is carried, so no worn piece stands in the way; the missing catalogue alone makes the
  // answer false.
  EXPECT_FALSE(IsBetterFind(find, {}, nullptr));
}

// A small catalogue of the test's own: two swords, a two-handed sword, a shield and a helmet.
std::shared_ptr<const ItemsResources> Catalogue() {
  // The numbers are chosen for the comparisons below. At equal speed the two-handed sword's damage
  // of 7 lies between the weak sword's 4 and the strong sword's 9, and the prices 10, 20 and 80
  // let the spare money decide what can be bought.
  static constexpr const char* TEXT = R"({
    "qualityConfigs": [{"quality": "White", "color": "#ffffff"}],
    "elements": [
      {"name": "TestSwordWeak", "kind": "Weapon", "id": "a", "price": 10, "weaponType": "OneHanded", "damage": 4,
       "speed": 1, "durability": 10},
      {"name": "TestSwordStrong", "kind": "Weapon", "id": "b", "price": 80, "weaponType": "OneHanded", "damage": 9,
       "speed": 1, "durability": 10},
      {"name": "TestHelmet", "kind": "Armor", "slot": "Head", "id": "c", "price": 20, "armor": 2, "durability": 10},
      {"name": "TestGreatSword", "kind": "Weapon", "id": "d", "price": 50, "weaponType": "TwoHanded", "damage": 7,
       "speed": 1, "durability": 10},
      {"name": "TestShield", "kind": "Shield", "id": "e", "price": 10, "block": 0.2, "durability": 10}
    ],
    "itemsSets": []
  })";
  JsonErrors errors;
  const Json json = Json::parse(TEXT);
  auto config = std::make_shared<const ItemsConfig>(ItemsConfig::Read(JsonReader(json, errors, "test")));
  // A misread catalogue shows up here instead of as odd choices later. It is EXPECT because ASSERT
  // can't be used in a function that returns a value.
  EXPECT_TRUE(errors.ok()) << errors.First();
  return std::make_shared<const ItemsResources>(config);
}

// A piece as it lies in stock: unequipped, with a place and a price. In the stock list below each
// slot equals the position in the vector, so the expected results 0 to 2 fit either reading.
ItemInfo Stocked(const char* name, int slot, int price) {
  ItemInfo item;
  item.name = name;
  item.slot = slot;
  item.price = price;
  item.equipFlag = EquipFlag::Unequipped;
  return item;
}

TEST(AutoPlayGear, TheTraderPieceBoughtIsTheAffordableOneThatBeatsTheWornPieceMost) {
  const std::shared_ptr<const ItemsResources> catalogue = Catalogue();
  const ItemInfo weakWorn = Worn("TestSwordWeak", 0), strongWorn = Worn("TestSwordStrong", 0),
                 helmetWorn = Worn("TestHelmet", 0);
  // Carried beside a worn weak sword, it checks that unworn finds count too, or the same strong
  // sword would be bought twice.
  ItemInfo strongCarried = strongWorn;
  strongCarried.equipFlag = EquipFlag::Unequipped;  // bought earlier on this visit, not put on yet
  const std::vector<ItemInfo> stock = {Stocked("TestSwordWeak", 0, 10), Stocked("TestSwordStrong", 1, 80),
                                       Stocked("TestHelmet", 2, 20)};
  struct Case {
    const char* what;
    std::vector<ItemInfo> carried;
    int spare;
    std::optional<int> bought;
  };
  // 79 is one short of the strong sword's 80, and 9 one short of the cheapest piece. The rows with
  // 1000 to spare rule out money as the reason for buying nothing. An empty head slot makes the
  // helmet a gain, but a smaller one than going from damage 4 to 9.
  const std::vector<Case> cases = {
      {"the stronger sword gains more than the helmet", {weakWorn}, 100, 1},
      {"too dear: the helmet fills the empty head", {weakWorn}, 79, 2},
      {"nothing paid for", {weakWorn}, 9, std::nullopt},
      {"the worn sword is the best: the helmet", {strongWorn}, 100, 2},
      {"everything worn is as good as stocked", {strongWorn, helmetWorn}, 1000, std::nullopt},
      {"an unworn find already beats the stocked swords", {weakWorn, strongCarried, helmetWorn}, 1000, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BestGearBuy(stock, c.carried, catalogue.get(), c.spare), c.bought) << c.what;
  }
  EXPECT_EQ(BestGearBuy(stock, {weakWorn}, nullptr, 1000), std::nullopt) << "without a catalogue nothing is bought";
}

// Taking a two-handed weapon means giving up the shield, so the two choices must not undo each
// other. The two-handed sword replaces a weak sword even with a shield beside it, and once it is
// worn neither the shield nor the weak sword counts as better. Otherwise the player could swap
// back and forth without end.
TEST(AutoPlayGear, ATwoHandedWeaponAndAShieldAreNeverPutOnInTurn) {
  const std::shared_ptr<const ItemsResources> catalogue = Catalogue();
  const auto unworn = [](const char* name) {
    ItemInfo item = Stocked(name, 0, 0);
    item.price = 0;
    return item;
  };
  struct Case {
    const char* what;
    ItemInfo find;
    std::vector<ItemInfo> worn;
    bool better;
  };
  const std::vector<Case> cases = {
      {"a shield fills the off hand beside a sword", unworn("TestShield"), {Worn("TestSwordWeak", 0)}, true},
      {"no shield beside a two-handed sword", unworn("TestShield"), {Worn("TestGreatSword", 0)}, false},
      {"the two-handed sword beats a weak sword alone", unworn("TestGreatSword"), {Worn("TestSwordWeak", 0)}, true},
      {"... and a weak sword with a shield", unworn("TestGreatSword"),
       {Worn("TestSwordWeak", 0), Worn("TestShield", 0)}, true},
      {"not the strong sword", unworn("TestGreatSword"), {Worn("TestSwordStrong", 0), Worn("TestShield", 0)}, false},
      {"a weak sword does not beat the two-handed one", unworn("TestSwordWeak"), {Worn("TestGreatSword", 0)}, false},
  };
  for (const Case& c : cases) {
    std::vector<ItemInfo> carried = c.worn;
    // The find is in the carried list as well, as it would be once picked up, so it must not count
    // as a rival to itself.
    carried.push_back(c.find);
    EXPECT_EQ(IsBetterFind(c.find, carried, catalogue.get()), c.better) << c.what;
  }
}

}  // namespace
}  // namespace lf

/*
 * Checks the rules of the hero's backpack without a scene: describing, wearing, trading,
 * repairing, sorting, using and dropping items. The inventory works directly on a Data::Hero
 * record and turns to a host for whatever concerns the hero in the world; a fake host writes those
 * requests down. Tests therefore look at two sides, the record for what is saved and the host for
 * what was asked. The record, the stats and the host have to exist and the stats have to be
 * initialised before the inventory is. Prices come from a small test catalogue, and names missing
 * from it stand for unknown items.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hero/inventory/HeroInventoryController.h"
#include "items/ItemTestCatalogue.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

// Records what the inventory asks of the hero (standard slot layout: index = slot type).
class FakeHero final : public HeroInventoryHost {
 public:
  // Keeps just the latest item for each slot, so a replacement overwrites the entry, while taking
  // off removes it and is also logged in order.
  void OnEquipped(int slot, const ItemConfig& item, const Data::Item&) override { worn[slot] = item.name; }
  void OnUnequipped(int slot) override {
    worn.erase(slot);
    unequipped.push_back(slot);
  }
  void OnItemRepaired(const ItemInfo& info) override { repaired.push_back(info); }
  void PlayClip(const std::string& clip) override { clips.push_back(clip); }
  // Every supply counts as used up and leaves the screen open; the potion test relies on both
  // halves of this answer.
  SupplyUse UseSupply(const ItemConfig&) override { return {true, false}; }
  // The arguments are ignored. The list is empty unless a test fills it, which makes items fall at
  // the hero's own position.
  std::vector<glm::vec3> GetSpotsAround(float, float, float) override { return spots; }
  glm::vec3 position() const override { return {9.0f, 0.0f, 9.0f}; }
  void SpawnItem(const ItemConfig& item, const Data::Item& record, glm::vec3 position) override {
    spawned.push_back({item.name, record, position});
  }
  // Half health and 40 of 80 energy, so that current and maximum values on the hero panel cannot
  // be mixed up unnoticed.
  float healthRate() const override { return 0.5f; }
  float energy() const override { return 40.0f; }
  float maxEnergy() const override { return 80.0f; }

  struct Spawn {
    std::string name;
    Data::Item record;
    glm::vec3 position;
  };
  std::map<int, std::string> worn;
  std::vector<int> unequipped;
  std::vector<ItemInfo> repaired;
  std::vector<std::string> clips;
  std::vector<glm::vec3> spots;
  std::vector<Spawn> spawned;
};

// Members are declared in the order they depend on each other: the inventory comes after the
// record, stats, host and random source it is given, so it is also destroyed before them.
class HeroInventoryTest : public ::testing::Test {
 protected:
  HeroInventoryTest()
      : resources_(std::make_shared<ItemsConfig>(test::MakeTestCatalogue())), progress_{{{100, 3}, {250, 6}}} {
    // The stats are initialised first because the inventory receives them ready for use. Updates
    // are counted from after Init, so updates_ holds only what a test itself causes.
    stats_.Init(hero_, resources_.config(), progress_);
    inventory_.Init(hero_, resources_, host_, stats_, random_, nullptr);
    subscription_ = inventory_.onInventoryUpdated.Subscribe([this](HeroInventoryController&) { ++updates_; });
  }
  int Add(const std::string& name, float condition = 0.0f, std::string data = "", bool recent = false) {
    return hero_.inventory.AddItem(name, condition, std::move(data), recent);
  }
  // An empty cell has no record and reads as an empty name, which lets tests compare whole rows of
  // cells as strings.
  std::string NameAt(int cell) const {
    const Data::Item* record = inventory_.GetItemData(cell);
    return record ? record->name : "";
  }

  ItemsResources resources_;
  HeroProgressSystem progress_;
  Data::Hero hero_;
  HeroStatsController stats_;
  FakeHero host_;
  // A fixed seed keeps the scattering of items the same from run to run.
  Random random_{5};
  HeroInventoryController inventory_;
  Subscription subscription_;
  int updates_ = 0;
};

TEST_F(HeroInventoryTest, DescribesEquipmentAndSupplies) {
  EXPECT_FALSE(inventory_.DescribeItem(0).has_value()) << "empty cell";
  // The unknown item keeps cell 0 for the rest of the test: having a record is not enough, its
  // name must also be in the catalogue.
  Add("Ghost");
  EXPECT_FALSE(inventory_.DescribeItem(0).has_value()) << "not in the catalogue";
  EXPECT_FALSE(inventory_.DescribeItem(-1).has_value());
  EXPECT_FALSE(inventory_.DescribeItem(99).has_value());

  const int sword = Add("Sword", 0.25f);
  std::optional<ItemInfo> info = inventory_.DescribeItem(sword);
  ASSERT_TRUE(info);
  // The record stores wear while the description shows what is left: 0.25 worn reads as 0.75.
  // Repair costs the worn share of the price, 100 * 0.25 = 25.
  EXPECT_FLOAT_EQ(info->condition, 0.75f);
  EXPECT_EQ(info->price, 100);
  EXPECT_EQ(info->repairPrice, 25);
  EXPECT_EQ(info->equipFlag, EquipFlag::Unequipped);
  EXPECT_EQ(info->weaponType, WeaponType::OneHanded);
  EXPECT_EQ(info->stats, Data::Stats{}) << "no data: zero stats, never a caller's leftovers";
  EXPECT_EQ(info->quality, ItemQuality::White);

  // The same sword with bonuses: four points of strength make it violet and raise its price from
  // 100 to 250, so price and quality depend on the record's data and not just on the catalogue.
  const int violet = Add("Sword", 0.0f, R"({"strength":4,"dexterity":0,"vitality":0})");
  info = inventory_.DescribeItem(violet);
  EXPECT_EQ(info->quality, ItemQuality::Violet);
  EXPECT_EQ(info->price, 250);
  EXPECT_EQ(info->repairPrice, 0) << "a new item needs no repair";
  EXPECT_EQ(info->title, "Violet Sword.title");

  const int potion = Add("Potion", 0.0f, "", true);
  info = inventory_.DescribeItem(potion);
  EXPECT_EQ(info->equipFlag, EquipFlag::NonEquipable);
  EXPECT_EQ(info->price, 3);
  EXPECT_EQ(info->repairPrice, 0);
  EXPECT_TRUE(info->recent) << "a new potion is marked new too";
  // Describing an item leaves its "new" mark alone, while selecting it clears the mark. A screen
  // that redraws its list therefore does not use the marks up.
  ASSERT_TRUE(inventory_.GetItemInfoWithSelection(potion, {}));
  EXPECT_FALSE(inventory_.DescribeItem(potion)->recent) << "seen once selected";
}

TEST_F(HeroInventoryTest, EquipUsesTheFirstSlotOfTheTypeAndUnequipPlaysItsClip) {
  const int first = Add("Helmet");
  const int second = Add("Helmet");
  inventory_.EquipItem(first);
  inventory_.EquipItem(second);
  // The second helmet replaces the first in slot 0, and the first keeps its cell in the backpack.
  EXPECT_EQ(hero_.equipments, (std::vector<Data::Hero::Slot>{{0, second}}));
  EXPECT_EQ(host_.worn[0], "Helmet");
  EXPECT_EQ(inventory_.DescribeItem(second)->equipFlag, EquipFlag::Equipped);
  EXPECT_EQ(inventory_.DescribeItem(first)->equipFlag, EquipFlag::Unequipped);
  inventory_.EquipItem(Add("Potion"));
  EXPECT_EQ(hero_.equipments.size(), 1u) << "a potion is not worn";
  inventory_.UnequipItem(second);
  EXPECT_TRUE(hero_.equipments.empty());
  // One entry, from the explicit UnequipItem. Replacing the first helmet was reported to the host
  // as the new one going on, without a separate taking off.
  EXPECT_EQ(host_.unequipped, std::vector<int>{0});
}

TEST_F(HeroInventoryTest, BuyingChecksFundsAndRoomAtTheDeal) {
  // Enough for the helmet at 40 but not for the sword at 100, so both answers come from the same
  // purse.
  hero_.money = 50;
  ItemInfo offer;
  offer.name = "Sword";
  offer.price = 1;  // what a stale or tampered screen says; the list price (100) counts
  EXPECT_FALSE(inventory_.BuyItem(offer));
  EXPECT_EQ(hero_.money, 50);
  offer.name = "Helmet";
  EXPECT_TRUE(inventory_.BuyItem(offer));
  EXPECT_EQ(hero_.money, 10);
  EXPECT_EQ(NameAt(0), "Helmet");
  EXPECT_EQ(inventory_.GetItemData(0)->data, "") << "bought items carry no stats";
  while (!hero_.inventory.isFull()) Add("Bread");
  // With plenty of money the full backpack is the only reason left to refuse. Money must not be
  // taken when the item cannot be delivered.
  hero_.money = 1000;
  EXPECT_FALSE(inventory_.BuyItem(offer)) << "full backpack";
  EXPECT_EQ(hero_.money, 1000);
  offer.name = "Ghost";
  EXPECT_FALSE(inventory_.BuyItem(offer));
}

TEST_F(HeroInventoryTest, SellingChecksTheSlotAndTakesWornItemsOff) {
  const int sword = Add("Sword", 0.0f, R"({"strength":2,"dexterity":0,"vitality":0})");
  inventory_.EquipItem(sword);
  std::optional<ItemInfo> info = inventory_.DescribeItem(sword);
  hero_.money = 0;
  // The slot changed since the screen described it: the deal is refused.
  hero_.inventory.items[static_cast<std::size_t>(sword)]->name = "Helmet";
  EXPECT_FALSE(inventory_.SellItem(*info));
  // The name is put back, so the same description is accepted again; the sale compares it with
  // what is in the cell at that moment.
  hero_.inventory.items[static_cast<std::size_t>(sword)]->name = "Sword";
  ItemInfo inflated = *info;
  inflated.price = 100000;
  EXPECT_TRUE(inventory_.SellItem(inflated));
  // Bonuses of two points bring the sword to 150. The 100000 written into the description has no
  // effect.
  EXPECT_EQ(hero_.money, 150) << "the price is computed at the deal";
  EXPECT_TRUE(hero_.equipments.empty());
  EXPECT_EQ(host_.unequipped, std::vector<int>{1});
  EXPECT_EQ(NameAt(sword), "");
  EXPECT_FALSE(inventory_.SellItem(*info)) << "the slot is empty now";
  // The idol's price is 0, which makes it unsellable, and the refusal leaves it in its cell.
  ItemInfo idol = *inventory_.DescribeItem(Add("Idol"));
  EXPECT_FALSE(inventory_.SellItem(idol)) << "nothing is given away for 0";
  EXPECT_EQ(NameAt(idol.slot), "Idol");
}

TEST_F(HeroInventoryTest, RepairingChecksFundsAndTheItem) {
  const int plate = Add("Plate", 0.5f);
  inventory_.EquipItem(plate);
  ItemInfo info = *inventory_.DescribeItem(plate);
  EXPECT_EQ(info.repairPrice, 50);
  // One short of the 50 asked for, and the wear must stay untouched. With 60 the repair goes
  // through and leaves 10, whatever price the description claims.
  hero_.money = 49;
  EXPECT_FALSE(inventory_.RepairItem(info));
  EXPECT_FLOAT_EQ(inventory_.GetItemData(plate)->condition, 0.5f);
  hero_.money = 60;
  info.repairPrice = 1;
  EXPECT_TRUE(inventory_.RepairItem(info));
  EXPECT_EQ(hero_.money, 10);
  EXPECT_EQ(inventory_.GetItemData(plate)->condition, 0.0f);
  ASSERT_EQ(host_.repaired.size(), 1u);
  // The hero is told about the item as it is after the repair, with full condition, not as the
  // caller described it.
  EXPECT_FLOAT_EQ(host_.repaired[0].condition, 1.0f);
  EXPECT_FALSE(inventory_.RepairItem(info)) << "nothing left to repair";
  EXPECT_EQ(hero_.money, 10);
}

// Worn items are recorded by cell number, so moving records without updating those numbers would
// put the wrong item on the hero. Here the plate goes from cell 2 to 4, the sword from 4 to 2 and
// the helmet from 5 to 3.
TEST_F(HeroInventoryTest, SortingKeepsEveryWornItemOnItsRecord) {
  // Cells: 0 Potion, 1 empty, 2 Plate (worn), 3 Ghost (unknown), 4 Sword (worn), 5 Helmet (worn), 6 Bread.
  Add("Potion");
  Add("X");
  const int plate = Add("Plate", 0.1f);
  Add("Ghost");
  const int sword = Add("Sword", 0.2f);
  const int helmet = Add("Helmet", 0.3f);
  Add("Bread");
  // X was there only to hold cell 1; removing it leaves a gap between filled cells.
  hero_.inventory.RemoveItem(1);
  hero_.Equip(plate, 3);
  hero_.Equip(sword, 1);
  hero_.Equip(helmet, 0);
  hero_.equipments.push_back({2, 1});  // a stale record that points at the empty cell
  inventory_.SortItems();
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) names.push_back(NameAt(i));
  EXPECT_EQ(names, (std::vector<std::string>{"Potion", "Bread", "Sword", "Helmet", "Plate", "", "Ghost"}))
      << "by sort order; unknown and empty cells at the back, in their old order";
  ASSERT_EQ(hero_.equipments.size(), 3u) << "the record of the empty cell is dropped";
  // Each slot is followed through its new cell number to the record there, which must still be the
  // item that was worn before the sort.
  for (const Data::Hero::Slot& slot : hero_.equipments) {
    const Data::Item* record = inventory_.GetItemData(slot.item);
    ASSERT_NE(record, nullptr);
    const char* expected = slot.slot == 3 ? "Plate" : slot.slot == 1 ? "Sword" : "Helmet";
    EXPECT_EQ(record->name, expected) << "slot " << slot.slot;
  }
  EXPECT_FLOAT_EQ(inventory_.GetItemData(4)->condition, 0.1f) << "records move whole";
  // The dropped record belonged to slot 2, so the host is told to clear that slot; the three moved
  // items are not reported as taken off.
  EXPECT_EQ(host_.unequipped, std::vector<int>{2});
  // One update for the whole sort, not one for each moved item, so a listening screen redraws
  // once.
  EXPECT_EQ(updates_, 1);
}

TEST_F(HeroInventoryTest, WearBreaksAndUnequips) {
  // 0.99 + 0.1 goes past 1, so this one step breaks the sword. Wear then answers false, just as it
  // does for an empty cell; true means the item is still there.
  const int sword = Add("Sword", 0.99f);  // durability 10: one step adds 0.1
  inventory_.EquipItem(sword);
  EXPECT_FALSE(inventory_.Wear(sword));
  EXPECT_EQ(NameAt(sword), "") << "broken: gone from the backpack";
  EXPECT_TRUE(hero_.equipments.empty());
  EXPECT_EQ(host_.worn.count(1), 0u);
  const int plate = Add("Plate");
  EXPECT_TRUE(inventory_.Wear(plate));
  EXPECT_FLOAT_EQ(inventory_.GetItemData(plate)->condition, 0.1f);
  EXPECT_FALSE(inventory_.Wear(17)) << "an empty cell does not wear";
}

TEST_F(HeroInventoryTest, UsingSuppliesAndQuestItems) {
  // UseItem answers whether the screen should close, not whether the item was used: the potion is
  // used up and gives false, while the idol gives true and stays in its cell.
  const int potion = Add("Potion");
  EXPECT_FALSE(inventory_.UseItem(potion)) << "a potion does not close the screen";
  EXPECT_EQ(NameAt(potion), "") << "used up";
  EXPECT_EQ(updates_, 1);
  const int idol = Add("Idol");
  EXPECT_TRUE(inventory_.UseItem(idol));
  EXPECT_EQ(NameAt(idol), "Idol");
  EXPECT_FALSE(inventory_.UseItem(Add("Sword")));
}

TEST_F(HeroInventoryTest, DroppingOneItemAndScatteringAll) {
  const int sword = Add("Sword", 0.3f, R"({"strength":2,"dexterity":0,"vitality":0})", true);
  inventory_.EquipItem(sword);
  inventory_.DropItem(sword);
  ASSERT_EQ(host_.spawned.size(), 1u);
  EXPECT_EQ(host_.spawned[0].record.data, R"({"strength":2,"dexterity":0,"vitality":0})");
  EXPECT_TRUE(host_.spawned[0].record.recent);
  EXPECT_EQ(host_.spawned[0].position, glm::vec3(9.0f, 0.0f, 9.0f)) << "no free spot: the hero's position";
  EXPECT_TRUE(hero_.equipments.empty());

  host_.spawned.clear();
  host_.spots = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // Four idols and three potions, and with the helmet eight items the catalogue knows. The ghost
  // is a ninth that cannot be spawned.
  for (int i = 0; i < 7; ++i) Add(i % 2 ? "Potion" : "Idol");
  inventory_.EquipItem(Add("Helmet"));
  const int ghost = Add("Ghost");
  inventory_.DropItems();
  ASSERT_EQ(host_.spawned.size(), 8u);
  EXPECT_EQ(NameAt(ghost), "Ghost") << "an item the world cannot show is kept, not lost";
  // Eight items on three spots make two full rounds and a rest of two. Only the full rounds are
  // compared, and each is sorted first because the order of the spots within a round is random.
  for (std::size_t round = 0; round + 3 <= 6; round += 3) {
    std::vector<float> xs;
    for (std::size_t i = round; i < round + 3; ++i) xs.push_back(host_.spawned[i].position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3})) << "every spot once before any is used again";
  }
  EXPECT_TRUE(hero_.equipments.empty());
  for (int i = 0; i < inventory_.GetItemsCount(); ++i) EXPECT_EQ(NameAt(i), i == ghost ? "Ghost" : "");
}

TEST_F(HeroInventoryTest, HeroStatsForThePanel) {
  hero_.title = "Ada";
  const HeroStats stats = inventory_.GetHeroStats();
  EXPECT_EQ(stats.title, "Ada");
  EXPECT_EQ(stats.level, 1);
  // The lower value is what the hero has now, 0.5 * 100 = 50, and the upper one is his maximum.
  EXPECT_FLOAT_EQ(stats.health.min, 50.0f);
  EXPECT_FLOAT_EQ(stats.health.max, 100.0f);
  EXPECT_FLOAT_EQ(stats.energy.min, 40.0f);
  EXPECT_FLOAT_EQ(stats.energy.max, 80.0f);
}

TEST_F(HeroInventoryTest, FindingItemsForQuestsAndQuickSlots) {
  Add("Potion");
  Add("Idol");
  Add("Potion");
  EXPECT_EQ(inventory_.FindItems(ItemKind::HealthPotion), (std::vector<int>{0, 2}));
  // One match is enough: "Nope" is not in the backpack, but the idol is.
  EXPECT_TRUE(inventory_.CheckItems({"Nope", "Idol"}));
  EXPECT_FALSE(inventory_.CheckItems({"Nope"}));
  // Results follow the order of the names asked for, and cells in ascending order within each
  // name: the idol's cell 1 first, then the potions' 0 and 2.
  EXPECT_EQ(inventory_.FindItems(std::vector<std::string>{"Idol", "Potion"}), (std::vector<int>{1, 0, 2}));
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Each inventory action asks the hero for the item's own clip: `useClip` when worn or used up,
// `interractClip` when taken off or picked up, and the broken clip when a worn piece wears out.
TEST(HeroInventorySoundsTest, EachActionPlaysTheClipOfItsItem) {
  ItemsConfig config = test::MakeTestCatalogue();
  // Every item gets clips that carry its own name, so a clip taken from the wrong item or from the
  // wrong field shows up in the comparison.
  for (ItemConfig& item : config.elements) {
    item.interractClip = item.name + " taken";
    item.useClip = item.name + " used";
  }
  const ItemsResources resources(std::make_shared<ItemsConfig>(std::move(config)));
  const HeroProgressSystem progress{{{100, 3}}};
  Data::Hero hero;
  HeroStatsController stats;
  FakeHero host;
  Random random{5};
  HeroInventoryController inventory;
  stats.Init(hero, resources.config(), progress);
  inventory.Init(hero, resources, host, stats, random, nullptr);
  const int sword = hero.inventory.AddItem("Sword", 0.0f, "", false);
  const int helmet = hero.inventory.AddItem("Helmet", 0.0f, "", false);
  const int potion = hero.inventory.AddItem("Potion", 0.0f, "", false);
  const int idol = hero.inventory.AddItem("Idol", 0.0f, "", false);

  // The cases build on one another and must keep their order: the sword is put on, taken off, and
  // then taken off again when it is no longer worn, which must be silent.
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> clips;
  } cases[] = {
      {"the sword put on", [&] { inventory.EquipItem(sword); }, {"Sword used"}},
      {"the sword taken off", [&] { inventory.UnequipItem(sword); }, {"Sword taken"}},
      {"a sword not worn taken off", [&] { inventory.UnequipItem(sword); }, {}},
      {"a potion cannot be worn", [&] { inventory.EquipItem(potion); }, {}},
      {"the potion drunk", [&] { inventory.UseItem(potion); }, {"Potion used"}},
      {"a quest item used", [&] { inventory.UseItem(idol); }, {}},
      {"bread picked up", [&] { inventory.PickUp(*resources.FindItemByName("Bread"), Data::Item{"Bread", 0.0f, false, {}}); },
       {"Bread taken"}},
      {"the helmet worn out", [&] {
         // The clip for putting the helmet on is cleared inside the case. The full damage of 1.0
         // then breaks it, and only the broken clip may sound, without the one for taking it off.
         inventory.EquipItem(helmet);
         host.clips.clear();
         inventory.ApplyDamageOnItem(helmet, 1.0f);
       },
       {HeroInventoryController::ITEM_BROKEN_CLIP}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.clips.clear();
    c.act();
    EXPECT_EQ(host.clips, c.clips);
  }
}

}  // namespace
}  // namespace lf

// The inventory screen over scripted backpacks: what the slots show, inspecting and comparing
// through the preview, equipping, unequipping, using, dropping and sorting, the hero's values, and
// the mouse, touch and keyboard paths to all of it.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/ui/UiImage.h"
#include "ui/hud/UIEquipmentConditionPanel.h"
#include "ui/inventory/UIHeroPreviewView.h"
#include "ui/inventory/UIInventaryPreviewPanel.h"
#include "ui/inventory/UIInventoryItemView.h"
#include "ui/inventory/UIItemButton.h"

namespace lf {
namespace {

// Drives the inventory screen with simulated taps and keys over a scripted backpack, then checks
// the cells and texts in the node tree, the selected slot, and the log of calls the backpack
// received. Each test calls Build, fills the backpack and only then opens the screen, because the
// slot and path lookups need its nodes. A tap on a filled cell swaps the hero view for the item
// view, and acting on the item, closing its view or sorting swaps them back. A selected slot of -1
// means that nothing is selected.
constexpr const char* ITEM = "Safe/Panel/Preview/Item";
constexpr const char* HERO = "Safe/Panel/Preview/Hero";

class InventoryScreenTest : public test::InventoryFixture {
 protected:
  // at() checks the range, so a wrong index throws instead of reading past the buttons; a negative
  // one becomes a huge size_t and is caught as well.
  UIItemButton& Slot(int i) { return *inventory->itemButtons().at(static_cast<std::size_t>(i)).Get(); }
  Node& SlotNode(int i) { return Slot(i).node(); }
  // Both views are tested, so a preview with the two of them active, or with neither, fails
  // ShowsItem and ShowsHero alike.
  bool ShowsItem() { return ActiveAt(*inventory, ITEM) && !ActiveAt(*inventory, HERO); }
  bool ShowsHero() { return ActiveAt(*inventory, HERO) && !ActiveAt(*inventory, ITEM); }
};

TEST_F(InventoryScreenTest, SlotsShowEmptyWornNewAndWornDownItems) {
  Build();
  backpack.Put(0, EquipFlag::Equipped).condition = 1.0f;
  backpack.Put(1, EquipFlag::Unequipped).condition = 0.5f;
  backpack.Put(2, EquipFlag::Unequipped).condition = 0.0f;
  backpack.Put(3, EquipFlag::NonEquipable).recent = true;
  backpack.Put(4, EquipFlag::Unequipped).condition = 0.2f;
  ShowInventory();
  // An ASSERT, because the checks below index cells up to 5 and make no sense on a shorter list.
  ASSERT_EQ(inventory->itemButtons().size(), 24u);
  EXPECT_TRUE(inventory->show());

  struct Case {
    int slot;
    bool enabled, worn, bar;
  };
  // The bar shows only strictly between the ends: condition 1.0 and condition 0.0 both hide it,
  // while 0.5 and 0.2 show it. Slot 3 has no condition set here and shows no bar either.
  const Case cases[] = {
      {0, true, true, false},   // whole: no bar
      {1, true, false, true},   // half worn: half a bar
      {2, true, false, false},  // broken: no bar
      {3, true, false, false},
      {4, true, false, true},
      {5, false, false, false},  // empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    UIItemButton& slot = Slot(c.slot);
    EXPECT_EQ(!slot.disable(), c.enabled);
    EXPECT_EQ(At(*inventory, "Safe/Panel/Grid/Slot" + std::to_string(c.slot) + "/Icon").activeSelf(), c.enabled);
    EXPECT_EQ(slot.equipView->node().activeSelf(), c.worn);
    EXPECT_EQ(slot.conditionView.element->activeSelf(), c.bar);
  }
  EXPECT_FLOAT_EQ(Slot(1).conditionView.view->fill.amount, 0.5f);
  // The bar takes its own wear band's colour, as the display's condition marks do.
  const UIEquipmentConditionPanel& bands = *Slot(1).conditionBands.Get();
  // ColorFor takes the wear, not the condition. Slot 4 has condition 0.2, so its wear is 1 - 0.2 =
  // 0.8; for slot 1 the two are equal at 0.5.
  EXPECT_EQ(Slot(1).conditionView.view->color, bands.ColorFor(0.5f));
  EXPECT_EQ(Slot(4).conditionView.view->color, bands.ColorFor(0.8f));
  // Without this line a ColorFor that gave one colour for every wear would satisfy the two checks
  // above.
  EXPECT_NE(Slot(1).conditionView.view->color, Slot(4).conditionView.view->color);

  // The three background colours stand for three states: slot 3 is recent, slot 5 holds nothing,
  // and slot 0 is an ordinary filled cell.
  EXPECT_EQ(Slot(3).background->color, Slot(3).highlightingColor);
  EXPECT_EQ(Slot(5).background->color, Slot(5).disableColor);
  EXPECT_EQ(Slot(0).background->color, Slot(0).defaultColor);
  // Every cell shows its own picture target; the hero is drawn into the hero view's.
  EXPECT_TRUE(Slot(0).icon());
  EXPECT_NE(Slot(0).icon(), Slot(1).icon());
  // Opening the screen once asks for exactly one hero view; the ASSERT also guards the index on
  // the next line.
  ASSERT_EQ(backpack.heroViews.size(), 1u);
  EXPECT_TRUE(backpack.heroViews[0]);
  EXPECT_TRUE(ShowsHero());
}

TEST_F(InventoryScreenTest, ANewItemLosesItsHighlightOnceSelected) {
  Build();
  backpack.Put(3, EquipFlag::NonEquipable).recent = true;
  ShowInventory();
  Tap(SlotNode(3));
  EXPECT_EQ(inventory->selectedSlot(), 3);
  // The selected colour wins over the highlight while the item is open, so this alone does not
  // show that the highlight is gone.
  EXPECT_EQ(Slot(3).background->color, Slot(3).selectedColor);
  Tap(At(*inventory, std::string(ITEM) + "/Close"));
  EXPECT_EQ(inventory->selectedSlot(), -1);
  // With the selection lifted the cell falls back to the default colour, not the highlight, which
  // shows that selecting cleared the mark rather than covering it.
  EXPECT_EQ(Slot(3).background->color, Slot(3).defaultColor);
  EXPECT_FALSE(Slot(3).highlighting());
  // Empty cells cannot be selected.
  Tap(SlotNode(7));
  EXPECT_EQ(inventory->selectedSlot(), -1);
  EXPECT_TRUE(ShowsHero());
}

TEST_F(InventoryScreenTest, TheActionFollowsTheEquipFlagAndReturnsToTheHero) {
  Build();
  struct Case {
    EquipFlag flag;
    const char* label;
    const char* call;
  };
  const Case cases[] = {
      {EquipFlag::Unequipped, "Equip", "Equip 2"},
      {EquipFlag::Equipped, "Take off", "Unequip 2"},
      {EquipFlag::NonEquipable, "Use", "Use 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The log is emptied each round so that front() below is this round's call and not one left
    // from the previous flag.
    backpack.calls.clear();
    backpack.Put(2, c.flag, "Iron sword");
    // Put replaces the item in slot 2 directly in the backpack, so the screen is shown again to
    // pick it up, although it is still open from the round before.
    ShowInventory();
    Tap(SlotNode(2));
    ASSERT_TRUE(ShowsItem());
    EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Action/Label"), c.label);
    EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Body/Title"), "Iron sword");
    Tap(At(*inventory, std::string(ITEM) + "/Action"));
    // An ASSERT, because front() on an empty vector is undefined. Only the first call is compared,
    // so anything logged after it in the same round does not matter.
    ASSERT_FALSE(backpack.calls.empty());
    EXPECT_EQ(backpack.calls.front(), c.call);
    EXPECT_TRUE(ShowsHero());
    EXPECT_EQ(inventory->selectedSlot(), -1);
    EXPECT_TRUE(inventory->show()) << "a use that starts nothing keeps the screen";
  }
  // The slot was refreshed: the equipped item shows its mark now.
  backpack.Put(4, EquipFlag::Unequipped);
  ShowInventory();
  Tap(SlotNode(4));
  Tap(At(*inventory, std::string(ITEM) + "/Action"));
  EXPECT_TRUE(Slot(4).equipView->node().activeSelf());
  inventory->Close();
}

TEST_F(InventoryScreenTest, UsingAnItemThatStartsSomethingClosesTheScreenOnce) {
  Build();
  backpack.Put(6, EquipFlag::NonEquipable, "Portal scroll");
  backpack.useCloses = true;
  ShowInventory();
  Tap(SlotNode(6));
  Tap(At(*inventory, std::string(ITEM) + "/Action"));
  // Comparing the whole log fixes the order, the use before the release of the hero, and shows
  // that neither happens twice.
  EXPECT_EQ(backpack.calls, (std::vector<std::string>{"Use 6", "Release"}));
  EXPECT_FALSE(navigation->Contains(*inventory));
  EXPECT_EQ(closedCount, 1);
  // The callback has already been counted once right after the tap. Running on for half a second
  // gives the rest of the closing time to finish and shows that it does not call back again.
  Run(0.5f);
  EXPECT_EQ(closedCount, 1);
}

TEST_F(InventoryScreenTest, DroppingTheLastItemLeavesAnEmptyDisabledCell) {
  Build();
  backpack.Put(0, EquipFlag::NonEquipable, "Small potion");
  ShowInventory();
  Tap(SlotNode(0));
  Tap(At(*inventory, std::string(ITEM) + "/Drop"));
  EXPECT_EQ(backpack.calls, (std::vector<std::string>{"Drop 0"}));
  EXPECT_TRUE(Slot(0).disable());
  EXPECT_TRUE(ShowsHero());
  // Nothing left to select, nothing to drop.
  Tap(SlotNode(0));
  // The tap on the emptied cell selects nothing, so Delete has no item to act on and the log keeps
  // its single Drop.
  Key(Key::Delete);
  EXPECT_EQ(backpack.calls.size(), 1u);
}

TEST_F(InventoryScreenTest, SortingReturnsToTheHeroAndRedrawsTheCells) {
  Build();
  backpack.Put(5, EquipFlag::Unequipped);
  backpack.Put(9, EquipFlag::Equipped);
  ShowInventory();
  Tap(SlotNode(9));
  ASSERT_TRUE(ShowsItem());
  // Sorting moves items between slots, so the selected index 9 would no longer name the same item;
  // the screen drops the selection and returns to the hero.
  Tap(At(*inventory, "Safe/Panel/Sort"));
  EXPECT_EQ(backpack.calls, (std::vector<std::string>{"Sort"}));
  EXPECT_TRUE(ShowsHero());
  // The items close up in their old order: slot 5 goes to 0 and slot 9 to 1. The worn mark must
  // therefore move to cell 1, and cell 9 must turn disabled.
  EXPECT_FALSE(Slot(0).disable());
  EXPECT_FALSE(Slot(1).disable());
  EXPECT_TRUE(Slot(1).equipView->node().activeSelf());
  EXPECT_TRUE(Slot(9).disable());
}

TEST_F(InventoryScreenTest, AFullBackpackEnablesEveryCell) {
  Build();
  // Odd slots get equipable items and even ones not, so both kinds are present in the full grid.
  // The last index, 23, is then selected to test the upper end.
  for (int i = 0; i < 24; ++i) backpack.Put(i, i % 2 ? EquipFlag::Unequipped : EquipFlag::NonEquipable);
  ShowInventory();
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(Slot(i).disable()) << i;
  Tap(SlotNode(23));
  EXPECT_EQ(inventory->selectedSlot(), 23);
}

TEST_F(InventoryScreenTest, ASelectionTheProviderRefusesLeavesThePreviewAsItWas) {
  Build();
  backpack.Put(1, EquipFlag::Unequipped, "Helmet");
  backpack.Put(2, EquipFlag::Unequipped, "Shield");
  backpack.refuseSelection = {2};
  ShowInventory();
  Tap(SlotNode(1));
  // The provider refuses slot 2, so this tap must change neither the view nor its title, which
  // still belongs to slot 1.
  Tap(SlotNode(2));
  EXPECT_TRUE(ShowsItem());
  EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Body/Title"), "Helmet");
}

TEST_F(InventoryScreenTest, ThePreviewShowsOnlyTheStatsTheItemGrantsAndItsKind) {
  Build();
  ItemInfo& sword = backpack.Put(0, EquipFlag::Unequipped, "Runic sword");
  // Only strength is set; the other two stats keep their defaults, and their rows are expected to
  // be hidden.
  sword.stats.strength = 2;
  sword.weaponType = WeaponType::TwoHanded;
  sword.quality = ItemQuality::Violet;
  backpack.Put(1, EquipFlag::NonEquipable, "Bread");
  ShowInventory();
  const std::string stats = std::string(ITEM) + "/Body/Stats";
  Tap(SlotNode(0));
  EXPECT_TRUE(ActiveAt(*inventory, stats));
  EXPECT_TRUE(ActiveAt(*inventory, stats + "/Strength"));
  EXPECT_FALSE(ActiveAt(*inventory, stats + "/Dexterity"));
  EXPECT_FALSE(ActiveAt(*inventory, stats + "/Vitality"));
  // Nothing is worn here, so the value has no difference in brackets after it.
  EXPECT_EQ(TextAt(*inventory, stats + "/Strength/Value"), "+2");
  EXPECT_EQ(TextAt(*inventory, stats + "/Strength/Title"), "Strength");
  EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Body/WeaponType"), "Two-handed");
  // Copied by value before the next selection, since both items are shown through the same Title
  // node and its colour is overwritten.
  const glm::vec4 violet = At(*inventory, std::string(ITEM) + "/Body/Title").GetComponent<UiText>()->color;
  Tap(At(*inventory, std::string(ITEM) + "/Close"));
  Tap(SlotNode(1));
  EXPECT_FALSE(ActiveAt(*inventory, stats)) << "no stats, no stats panel";
  EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Body/WeaponType"), "");
  EXPECT_NE(At(*inventory, std::string(ITEM) + "/Body/Title").GetComponent<UiText>()->color, violet)
      << "the title takes its quality's colour";
}

TEST_F(InventoryScreenTest, TheHeroViewShowsTheValuesRoundedUp) {
  Build();
  backpack.stats.title = "";
  backpack.stats.level = 4;
  backpack.stats.expLeft = 120;
  backpack.stats.strength = 7;
  backpack.stats.damage = 15.2f;
  backpack.stats.crit = 0.125f;
  backpack.stats.dodge = 0.15f;
  backpack.stats.critDamage = 1.5f;
  backpack.stats.health = {37.2f, 120.0f};
  backpack.stats.armor = 3.0f;
  backpack.stats.energy = {49.5f, 100.0f};
  backpack.coins = 345;
  ShowInventory();
  const std::string fields = std::string(HERO) + "/Fields/";
  struct Case {
    const char* field;
    const char* value;
  };
  // Fractions go up: damage 15.2 gives 16, crit 0.125 is 12.5% and gives 13%, health 37.2 gives
  // 38. Dodge guards the other side: 0.15f is stored slightly above 0.15, so a bare ceiling of
  // 0.15f * 100 would give 16%, yet 15% is required. The Food field shows the energy value, 49.5
  // as 50.
  const Case cases[] = {{"Level", "4"},       {"ExpLeft", "120"},    {"Strength", "7"},     {"Damage", "16"},
                        {"Crit", "13%"},      {"Dodge", "15%"},      {"CritDamage", "150%"}, {"Health", "38/120"},
                        {"Armor", "3"},       {"Food", "50/100"},    {"Coins/Text", "345"}};
  for (const Case& c : cases) {
    // A field's text is in its Value child, so Level becomes Level/Value. An entry that already
    // holds a slash, Coins/Text, is taken as the full path.
    const std::string path = fields + c.field + (std::string(c.field).find('/') == std::string::npos ? "/Value" : "");
    EXPECT_EQ(TextAt(*inventory, path), c.value) << c.field;
  }
  EXPECT_EQ(TextAt(*inventory, std::string(HERO) + "/Name"), "Wanderer") << "a nameless hero";
  EXPECT_EQ(TextAt(*inventory, fields + "Crit/Title"), "Crit chance");
  // Equipping changes the values: they are read again.
  backpack.Put(0, EquipFlag::Unequipped);
  backpack.stats.strength = 9;
  backpack.stats.title = "Mira";
  inventory->Close();
  ShowInventory();
  // Changed after the screen was shown with 9, so a 10 in the field can only come from a fresh
  // read after equipping.
  backpack.stats.strength = 10;
  Tap(SlotNode(0));
  Tap(At(*inventory, std::string(ITEM) + "/Action"));
  EXPECT_EQ(TextAt(*inventory, fields + "Strength/Value"), "10");
  EXPECT_EQ(TextAt(*inventory, std::string(HERO) + "/Name"), "Mira");
}

TEST_F(InventoryScreenTest, KeyboardMovesSelectsEquipsDropsAndCloses) {
  Build();
  backpack.Put(0, EquipFlag::Unequipped, "Helmet");
  backpack.Put(1, EquipFlag::NonEquipable, "Cheese");
  ShowInventory();
  // The first key puts the focus on the first slot; Enter selects it, Enter again equips it.
  Key(Key::Right);
  ASSERT_EQ(inventory->focus().focused(), &Slot(0));
  Key(Key::Enter);
  EXPECT_EQ(inventory->selectedSlot(), 0);
  EXPECT_TRUE(backpack.calls.empty()) << "selecting is not acting";
  // On a slot that is already selected Enter runs the item's action instead of selecting it again.
  Key(Key::Enter);
  EXPECT_EQ(backpack.calls, (std::vector<std::string>{"Equip 0"}));
  // Right to the cheese, select, Delete drops it.
  Key(Key::Right);
  // Equipping cleared the selection but left the focus on slot 0, so one step to the right lands
  // on slot 1.
  ASSERT_EQ(inventory->focus().focused(), &Slot(1));
  Key(Key::Enter);
  EXPECT_EQ(inventory->selectedSlot(), 1);
  Key(Key::Delete);
  EXPECT_EQ(backpack.calls.back(), "Drop 1");
  EXPECT_EQ(inventory->selectedSlot(), -1);
  // Escape closes the item view first, then the screen.
  Key(Key::Left);
  Key(Key::Enter);
  ASSERT_EQ(inventory->selectedSlot(), 0);
  Key(Key::Escape);
  EXPECT_EQ(inventory->selectedSlot(), -1);
  EXPECT_TRUE(navigation->Contains(*inventory));
  Key(Key::Escape);
  EXPECT_FALSE(navigation->Contains(*inventory));
  EXPECT_EQ(backpack.calls.back(), "Release");
  EXPECT_EQ(closedCount, 1);
}

TEST_F(InventoryScreenTest, TheCloseButtonReleasesTheHeroAndCanBeShownAgain) {
  Build();
  backpack.Put(0, EquipFlag::Unequipped);
  ShowInventory();
  Tap(At(*inventory, "Safe/Panel/Close"));
  EXPECT_EQ(backpack.calls, (std::vector<std::string>{"Release"}));
  EXPECT_EQ(closedCount, 1);
  Run(0.5f);
  EXPECT_FALSE(inventory->show());
  // A second visit with another provider.
  test::FakeInventory other;
  other.Put(3, EquipFlag::NonEquipable);
  inventory->Show(other, [this] { ++closedCount; });
  Run(0.3f);
  // Slot 0 was filled by the first provider and slot 3 only by the second, so these two checks
  // show that the cells were redrawn and nothing stayed from the first visit.
  EXPECT_TRUE(Slot(0).disable());
  EXPECT_FALSE(Slot(3).disable());
  EXPECT_TRUE(ShowsHero());
  ASSERT_EQ(other.heroViews.size(), 1u);
}

TEST_F(InventoryScreenTest, TextsInRussian) {
  Build(1);
  backpack.Put(0, EquipFlag::Equipped, "Шлем");
  ShowInventory();
  EXPECT_EQ(TextAt(*inventory, "Safe/Panel/Title"), "Рюкзак");
  EXPECT_EQ(TextAt(*inventory, "Safe/Panel/Sort/Label"), "Сортировать");
  EXPECT_EQ(TextAt(*inventory, "Safe/Panel/Grid/Slot0/Worn"), "Надето");
  Tap(SlotNode(0));
  EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Action/Label"), "Снять");
  EXPECT_EQ(TextAt(*inventory, std::string(ITEM) + "/Drop/Label"), "Выбросить");
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Compared with the piece worn in the same place (the catalogue's equipment places).
TEST_F(InventoryScreenTest, AnUnwornPieceIsComparedWithTheOneWornInItsPlace) {
  Build();
  ItemInfo& wornHelmet = backpack.Put(0, EquipFlag::Equipped, "Iron helmet");
  // The name is set apart from the title passed to Put; the title is only what the player reads.
  wornHelmet.name = "ItemHelmetIron";
  // The three numbers are strength, dexterity and vitality, in that order.
  wornHelmet.stats = {1, 2, 0};
  ItemInfo& newHelmet = backpack.Put(1, EquipFlag::Unequipped, "Runic helmet");
  newHelmet.name = "ItemHelmetRunic";
  newHelmet.stats = {2, 0, 1};
  ItemInfo& sword = backpack.Put(2, EquipFlag::Unequipped, "Steel sword");
  sword.name = "ItemSwordSteel";
  sword.stats = {1, 0, 0};
  ShowInventory();
  const std::string stats = "Safe/Panel/Preview/Item/Body/Stats/";
  const UIInventoryItemView* view = inventory->previewPanel->itemPreviewView.Get();
  Tap(SlotNode(1));
  struct Case {
    const char* row;
    bool shown;
    const char* value;
    glm::vec4 color;
  };
  // The brackets hold the new piece's stat minus the worn one's: strength 2 - 1 = +1, dexterity 0
  // - 2 = -2, vitality 1 - 0 = +1. Dexterity keeps its row although the new helmet grants none,
  // because the loss must be visible. The sign of the difference picks the colour.
  const Case compared[] = {
      {"Strength", true, "+2 (+1)", view->betterColor},
      {"Dexterity", true, "+0 (-2)", view->worseColor},
      {"Vitality", true, "+1 (+1)", view->betterColor},
  };
  for (const Case& c : compared) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ActiveAt(*inventory, stats + c.row), c.shown);
    EXPECT_EQ(TextAt(*inventory, stats + c.row + "/Value"), c.value);
    EXPECT_EQ(At(*inventory, stats + c.row + "/Value").GetComponent<UiText>()->color, c.color);
  }
  // Nothing worn in the sword's place, and the worn helmet itself: the plain stats.
  for (const int slot : {2, 0}) {
    SCOPED_TRACE(slot);
    Tap(At(*inventory, std::string(ITEM) + "/Close"));
    Tap(SlotNode(slot));
    EXPECT_EQ(TextAt(*inventory, stats + "Strength/Value"), "+1");
    EXPECT_EQ(At(*inventory, stats + "Strength/Value").GetComponent<UiText>()->color, view->valueColor);
  }
  EXPECT_FALSE(ActiveAt(*inventory, stats + "Vitality")) << "the worn helmet grants no vitality";
}

}  // namespace
}  // namespace lf

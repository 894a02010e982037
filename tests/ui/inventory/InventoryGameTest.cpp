// The inventory and stats-points screens in the shipped "Town" scene with the real hero, its
// backpack and the display: a two-handed weapon put on over a shield, the last item of a quick
// slot dropped, a full backpack refusing a pick-up, and stat points spent then cancelled — each
// checked on the screen, on the display and in the save tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/localization/Localizator.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "loot/world/Item.h"
#include "loot/world/WorldItems.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/GameTestRuntime.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UINavigationController.h"
#include "ui/hud/UIHeroDialogView.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/hud/UIQuickSlotButton.h"
#include "ui/hud/UIQuickSlotsPanel.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIStatsParam.h"
#include "ui/inventory/UIStatsPointsScreen.h"

namespace lf {
namespace {

// Plays short scenes in the real town with simulated touches, then compares what the screen shows
// with the hero's own record. SetUp loads the scene, finds the hero and the screens, and empties
// the backpack, so each test starts from known cells. A cell index returned by Add names the same
// item in the backpack, on the screen and in the record of worn equipment. On the inventory screen
// a cell is tapped first and a button second, because Action and Drop work on the selected item.
constexpr float FRAME = 1.0f / 60.0f;
// Path of the selected item's block below the screen's node; the tests append the button's name to
// it.
constexpr const char* ITEM = "Safe/Panel/Preview/Item";

class InventoryGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
    // A few frames let the town's controller start; the hero and the town are taken from it only
    // after started() is confirmed.
    game.Run(3);
    auto* driver = game.runtime().FindComponent<TownController>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->started());
    town = driver->town();
    hero = driver->hero()->GetComponent<HeroController>();
    player = game.runtime().FindComponent<PlayerController>();
    // The true argument also finds components on inactive nodes, since a screen need not be open
    // yet.
    hud = game.runtime().FindComponent<UIHudScreen>(true);
    screen = game.runtime().FindComponent<UIInventoryScreen>(true);
    statsScreen = game.runtime().FindComponent<UIStatsPointsScreen>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(statsScreen, nullptr);
    // A backpack of the test's own: everything the new hero carries goes.
    for (int cell = 0; cell < hero->inventory().GetItemsCount(); ++cell) {
      // Empty cells answer null and are passed over. Leftover items would otherwise take cells or
      // fill the quick slots that the tests watch.
      if (hero->inventory().GetItemData(cell)) hero->inventory().RemoveItem(cell);
    }
    Run(0.2f);
  }

  void Run(float seconds) {
    // The small slack stops rounding from adding a frame: six steps of 1/60 may sum to slightly
    // less than 0.1, and without it a seventh would run.
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) game.Run(1, FRAME);
  }
  // Gives back the cell the item went to; the tests take a negative number as a failure to place
  // it.
  int Add(const std::string& name) { return hero->inventory().AddItem(Data::Item{name, 0.0f, false, {}}); }
  // A reference to the live record and not a copy, so writes through it change the hero. A test
  // that wants a snapshot must copy.
  Data::Hero& record() { return *hero->data(); }
  // Looks for the slot among the worn pairs and gives the backpack cell of its item, or nothing
  // when the slot is bare.
  std::optional<int> WornIn(int slot) {
    for (const Data::Hero::Slot& worn : record().equipments) {
      if (worn.slot == slot) return worn.item;
    }
    return std::nullopt;
  }
  glm::vec2 CentreOf(const Node& node) {
    const std::optional<ScreenRect> rect = node.GetComponent<UiRect>()->screenRect();
    // A node without a screen rect gives a point outside the screen, so the tap lands on nothing
    // instead of on whatever lies at the corner.
    return rect ? glm::vec2(rect->x + rect->width / 2, rect->y + rect->height / 2) : glm::vec2(-1.0f);
  }
  void Tap(const Node& node) {
    const glm::vec2 at = CentreOf(node);
    // Press and release are both queued before the frame runs, so one frame handles the whole tap.
    // It goes through normal hit testing, and a widget lying on top would receive it instead.
    game.input().PointerDown(1, PointerKind::Touch, at);
    game.input().PointerUp(1, at);
    game.Run(1, FRAME);
  }
  Node& At(const std::string& path) {
    Node* node = screen->node().Find(path);
    EXPECT_NE(node, nullptr) << path;
    // A wrong path is reported as a failure, and the screen's own node is returned so that the
    // caller still has a valid reference.
    return node ? *node : screen->node();
  }
  void OpenInventory() {
    // Opens the screen by the player's own handler and not by a direct Show, so the link between
    // hero, backpack and screen is tested too.
    player->OnInventoryPressed();
    Run(0.3f);  // the fade-in lets touches through
    ASSERT_TRUE(screen->show());
  }
  // The bounds-checked at() throws for a cell that has no button instead of reading past the list.
  UIItemButton& Slot(int cell) { return *screen->itemButtons().at(static_cast<std::size_t>(cell)).Get(); }
  bool ShownWorn(int cell) { return Slot(cell).equipView->node().activeSelf(); }
  UIQuickSlotButton* QuickSlot(int slot) {
    UIQuickSlotsPanel* panel = hud->quickSlotsPanel.Get();
    return panel ? panel->buttons.at(static_cast<std::size_t>(slot)).Get() : nullptr;
  }

  // Owns the runtime and its scene. The pointers below are borrowed from it and looked up again
  // for each test.
  test::GameTestRuntime game;
  Town* town = nullptr;
  HeroController* hero = nullptr;
  PlayerController* player = nullptr;
  UIHudScreen* hud = nullptr;
  UIInventoryScreen* screen = nullptr;
  UIStatsPointsScreen* statsScreen = nullptr;
};

TEST_F(InventoryGameTest, ATwoHandedWeaponTakesTheShieldOffOnTheScreenAndInTheSave) {
  const int sword = Add("ItemSwordRusty");
  const int shield = Add("ItemShieldRusty");
  const int greatSword = Add("ItemGreatSwordRusty");
  ASSERT_GE(greatSword, 0);
  hero->inventory().EquipItem(sword);
  hero->inventory().EquipItem(shield);
  const int handSlot = 2;  // the hero's slots: Head, MainHand, Hand, Body
  // Confirms the starting point: without a worn shield the later checks would pass for nothing.
  ASSERT_EQ(WornIn(handSlot), shield);
  OpenInventory();
  EXPECT_TRUE(ShownWorn(sword));
  EXPECT_TRUE(ShownWorn(shield));

  Tap(Slot(greatSword).node());
  Tap(At(std::string(ITEM) + "/Action"));
  EXPECT_TRUE(ShownWorn(greatSword)) << "the great sword is worn";
  EXPECT_FALSE(ShownWorn(sword)) << "in the sword's place";
  EXPECT_FALSE(ShownWorn(shield)) << "and the shield came off with it";
  // Slot 1 is the main hand, so the great sword has replaced the sword there, and the hand slot
  // must be empty as well.
  EXPECT_EQ(WornIn(1), greatSword);
  EXPECT_FALSE(WornIn(handSlot)) << "the save tree wears no shield";

  // And back: the shield takes the great sword off in its turn (never both hands and a shield).
  Tap(Slot(shield).node());
  Tap(At(std::string(ITEM) + "/Action"));
  EXPECT_TRUE(ShownWorn(shield));
  EXPECT_FALSE(ShownWorn(greatSword));
  EXPECT_EQ(WornIn(handSlot), shield);
  EXPECT_FALSE(WornIn(1)) << "the hands are empty but for the shield";
  Tap(Slot(greatSword).node());
  Tap(At(std::string(ITEM) + "/Action"));
  EXPECT_TRUE(ShownWorn(greatSword));
  EXPECT_FALSE(ShownWorn(shield));

  // What was saved is what the screen showed.
  GameResources* resources = GameResources::Find(game.runtime());
  ASSERT_NE(resources, nullptr);
  ASSERT_TRUE(resources->Save());
  // Loading reads back what was just written, so the comparison below is with the stored state and
  // not with values still in memory.
  ASSERT_TRUE(resources->Load());
  const std::vector<Data::Hero::Slot> saved = resources->data.dungeon().hero().equipments;
  // Exactly one pair is expected: a shield or sword left behind would make the list longer and
  // fail the comparison.
  EXPECT_EQ(saved, (std::vector<Data::Hero::Slot>{{1, greatSword}}));
}

TEST_F(InventoryGameTest, DroppingTheLastItemOfAQuickSlotEmptiesItOnTheDisplay) {
  const int potion = Add("ItemPotionSmall");
  ASSERT_GE(potion, 0);
  // Gives the display time to notice the new item before its quick slot is read.
  Run(0.1f);
  ASSERT_NE(QuickSlot(0), nullptr);
  EXPECT_TRUE(QuickSlot(0)->node().activeSelf()) << "the potion is offered";
  OpenInventory();
  Tap(Slot(potion).node());
  Tap(At(std::string(ITEM) + "/Drop"));
  EXPECT_TRUE(Slot(potion).disable()) << "the cell is empty on the screen";
  EXPECT_EQ(hero->inventory().GetItemData(potion), nullptr);
  screen->Close();
  // Waits for the closing fade, after which the display is shown again and its quick slot can be
  // judged.
  Run(0.4f);
  EXPECT_TRUE(hud->show());
  EXPECT_FALSE(QuickSlot(0)->node().activeSelf()) << "no potion left to offer";
}

TEST_F(InventoryGameTest, AFullBackpackRefusesAPickUpAndSaysSo) {
  // One bread is added for each cell. The check that follows confirms that they really filled the
  // backpack and did not share cells.
  for (int cell = 0; cell < hero->inventory().GetItemsCount(); ++cell) ASSERT_GE(Add("ItemFoodBread"), 0);
  ASSERT_TRUE(record().inventory.isFull());
  WorldItems* maker = WorldItems::Find(game.runtime());
  ASSERT_NE(maker, nullptr);
  Item* potion = maker->Instantiate("ItemPotionSmall", hero->position() + glm::vec3(0.5f, 0.0f, 0.0f), hero->rotation());
  ASSERT_NE(potion, nullptr);
  town->AddItem(*potion, false);
  // Calls the item's interaction directly with the hero's node, so the test does not depend on
  // aiming or walking.
  potion->Interact(hero->node());
  Run(0.5f);
  EXPECT_FALSE(potion->removed()) << "the potion stays on the ground";
  // The potion staying on the ground is not enough: this rules out that a copy reached the
  // backpack as well.
  EXPECT_EQ(hero->inventory().FindItems(ItemKind::HealthPotion).size(), 0u);
  UIHeroDialogView* speech = hud->dialogView.Get();
  ASSERT_NE(speech, nullptr);
  EXPECT_TRUE(speech->shown()) << "the hero says the backpack is full";
  ASSERT_NE(speech->phaseView.textView.Get(), nullptr);
  // Compared through the text's tag, so the phrase may be reworded or translated without a change
  // here.
  EXPECT_EQ(speech->phaseView.textView.Get()->text, Localizator::GetTextByTag(game.runtime(), HeroController::FULL_BACKPACK_TAG));

  OpenInventory();
  for (int cell = 0; cell < hero->inventory().GetItemsCount(); ++cell) EXPECT_FALSE(Slot(cell).disable()) << cell;
}

TEST_F(InventoryGameTest, StatPointsSpentThenCancelledChangeNothing) {
  // Enough experience to give the new hero points to spend; the exact number of points is read and
  // not assumed.
  record().exp = 100000;
  const int points = hero->stats().GetAvailablePoints();
  ASSERT_GT(points, 0);
  // A copy taken before the screen opens; a reference would follow the record and always compare
  // equal to it.
  const Data::Stats before = record().baseStats;
  int strength = 0;
  ASSERT_TRUE(hero->stats().GetStatsInfo(0, strength));
  player->OnStatsPointsPressed();
  Run(0.3f);
  ASSERT_TRUE(statsScreen->show());
  UIStatsParam& row = *statsScreen->statsParams.at(0).Get();
  // One tap spends one point, so a strength of 5 with 3 points would end at 8 with none left.
  for (int press = 0; press < points; ++press) Tap(row.addButton->node());
  EXPECT_EQ(statsScreen->availablePoints(), 0);
  EXPECT_EQ(row.valueText->text, std::to_string(strength + points));
  EXPECT_TRUE(row.addButton->disable()) << "nothing left to spend";

  Node* close = statsScreen->node().Find("Safe/Panel/Close");
  ASSERT_NE(close, nullptr);
  // Leaving by the close button throws the spent points away, unlike a confirmed change.
  Tap(*close);
  Run(0.4f);
  EXPECT_FALSE(statsScreen->show());
  EXPECT_EQ(record().baseStats, before) << "cancelled: the save tree is as it was";
  EXPECT_EQ(hero->stats().GetAvailablePoints(), points);
  int after = 0;
  ASSERT_TRUE(hero->stats().GetStatsInfo(0, after));
  EXPECT_EQ(after, strength);
  // Opened a second time to show that the screen reads the hero's values anew and keeps nothing of
  // the cancelled visit.
  player->OnStatsPointsPressed();
  Run(0.3f);
  EXPECT_EQ(statsScreen->availablePoints(), points) << "the next visit starts from the hero's points";
  EXPECT_EQ(row.valueText->text, std::to_string(strength));
}

}  // namespace
}  // namespace lf

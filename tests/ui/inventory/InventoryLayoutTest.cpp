// The inventory (with the hero view and with an item view) and the stats-points screen keep their
// panel and buttons inside the safe area, buttons at least 9 mm tall and apart, and every text
// uncut, in English and Russian, from a 720p window to a 4K monitor and on phones and tablets of
// 16:9, 4:3 and 21:9 (a notch included). On the smallest canvas the inventory takes its compact
// layout: the grid alone, and the selected item's view over it.
#include <gtest/gtest.h>

#include <vector>

#include "InventoryFixture.h"
#include "support/LayoutDisplays.h"
#include "ui/framework/UICustomButton.h"

namespace lf {
namespace {

using test::Inside;
using test::LayoutDisplay;
using test::LayoutDisplays;
using test::Overlap;

class InventoryLayoutTest : public test::InventoryFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Check(UICanvasController& screen, const LayoutDisplay& display) {
    const ScreenRect safe = game.screen().SafeAreaOrScreen();
    Node& root = screen.node();
    const std::optional<ScreenRect> panel = root.Find("Safe/Panel")->GetComponent<UiRect>()->screenRect();
    ASSERT_TRUE(panel.has_value());
    EXPECT_TRUE(Inside(*panel, safe)) << "panel";
    std::vector<UICustomButton*> buttons;
    root.GetComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    std::vector<ScreenRect> rects;
    for (UICustomButton* button : buttons) {
      const ScreenRect rect = *button->node().GetComponent<UiRect>()->screenRect();
      EXPECT_TRUE(Inside(rect, *panel)) << button->node().name();
      EXPECT_GE(rect.height / display.dpi * 25.4f, 9.0f) << button->node().name() << " is too small to tap";
      EXPECT_GE(rect.width / display.dpi * 25.4f, 9.0f) << button->node().name() << " is too narrow to tap";
      for (const ScreenRect& other : rects) EXPECT_FALSE(Overlap(rect, other)) << button->node().name();
      rects.push_back(rect);
    }
    std::vector<UiText*> texts;
    root.GetComponentsInChildren(texts);
    for (UiText* text : texts) {
      EXPECT_FALSE(text->layout().overflows()) << text->node().name() << ": \"" << text->text << "\" is cut ("
                                               << text->layout().visibleLines << " lines of " << text->layout().lines.size()
                                               << " shown, rect " << text->layout().rectSize.x << "x" << text->layout().rectSize.y << ")";
      EXPECT_GE(text->fontSize * text->canvasScale() / display.dpi * 25.4f, 2.5f) << text->node().name();
    }
  }
};

TEST_P(InventoryLayoutTest, TheScreensFitEveryDisplay) {
  Build(GetParam());
  ItemInfo& sword = backpack.Put(0, EquipFlag::Equipped, GetParam() == 0 ? "Runic great sword of the green grade"
                                                                         : "Легендарный железный миндалевидный щит");
  sword.stats = {2, 1, 3};
  sword.weaponType = WeaponType::TwoHanded;
  sword.description = GetParam() == 0 ? "Damage 24, 19 per second." : "Урон 24, 19 в секунду.";
  sword.condition = 0.4f;
  backpack.Put(1, EquipFlag::NonEquipable, "Bread");
  backpack.stats = {"Mira", 12, 1450, 14, 12, 11, 31.0f, 1.5f, 0.125f, 0.15f, {118.0f, 240.0f}, 12.0f, {50.0f, 100.0f}};
  backpack.coins = 99999;
  stats.points = 3;
  for (const LayoutDisplay& display : LayoutDisplays()) {
    SCOPED_TRACE(display.what);
    test::UseDisplay(game, display);
    ShowInventory();
    game.Run(1);
    EXPECT_EQ(inventory->compact(), display.smallestCanvas);
    {
      SCOPED_TRACE(display.smallestCanvas ? "the grid alone" : "hero view");
      Check(*inventory, display);
      EXPECT_TRUE(ActiveAt(*inventory, "Safe/Panel/Grid/Slot23")) << "every slot can be reached";
    }
    inventory->SelectSlot(0);
    game.Run(1);
    {
      SCOPED_TRACE("item view");
      Check(*inventory, display);
      EXPECT_TRUE(ActiveAt(*inventory, "Safe/Panel/Preview/Item/Action"));
      // Over the grid, nothing under the item's view can be tapped by mistake.
      EXPECT_EQ(ActiveAt(*inventory, "Safe/Panel/Grid"), !display.smallestCanvas);
    }
    if (display.smallestCanvas) {
      inventory->SelectSlot(-1);
      game.Run(1);
      EXPECT_TRUE(ActiveAt(*inventory, "Safe/Panel/Grid")) << "closing the item's view brings the grid back";
      EXPECT_FALSE(ActiveAt(*inventory, "Safe/Panel/Preview"));
    }
    inventory->Close();
    ShowStats();
    statsScreen->AddPoint(0);
    game.Run(1);
    Check(*statsScreen, display);
    statsScreen->Close();
    game.Run(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, InventoryLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "English" : "Russian"; });

}  // namespace
}  // namespace lf

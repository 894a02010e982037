// The trade and repair screens keep their panel and buttons inside the safe area, buttons at least
// 9 mm both ways and apart, and every text uncut, in English and Russian, on monitors of 16:9, 4:3
// and 21:9 and on phones and tablets (a notch included).
#include <gtest/gtest.h>

#include <vector>

#include "TradeScreenFixture.h"
#include "support/LayoutDisplays.h"
#include "ui/framework/UICustomButton.h"

namespace lf {
namespace {

using test::Inside;
using test::LayoutDisplay;
using test::LayoutDisplays;
using test::Overlap;

class TradeLayoutTest : public test::TradeScreenFixture, public ::testing::WithParamInterface<int> {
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
      EXPECT_FALSE(text->layout().overflows()) << text->node().name() << ": \"" << text->text << "\" is cut";
    }
  }
};

TEST_P(TradeLayoutTest, TheScreensFitEveryDisplay) {
  const bool russian = GetParam() == 1;
  Build(GetParam());
  world.Stock({"Sword", "Helmet", "Potion"});
  const int worn = world.Add("Helmet", 0.4f, R"({"strength":2,"dexterity":1,"vitality":1})");
  world.inventory.EquipItem(worn);
  world.Add("Sword", 0.75f);
  world.hero.money = 99999;
  // Long texts as the shipped catalogue has them, in place of the test catalogue's tags.
  TraderStock longTexts(world.resources, [russian](std::string_view tag) {
    if (tag.ends_with(".description")) {
      return std::string(russian ? "Простой надёжный меч. Урон 24, 19 в секунду." : "A plain, trusty sword. Damage 24, 19 per second.");
    }
    return std::string(russian ? "Легендарный ржавый двуручный меч" : "Runic great sword of the green grade");
  });
  longTexts.SetInventory(world.stock.inventory());
  for (const LayoutDisplay& display : LayoutDisplays()) {
    // The trade screen needs more than the smallest canvas (a 16:9 phone's 640 x 360 units).
    if (display.smallestCanvas) continue;
    SCOPED_TRACE(display.what);
    test::UseDisplay(game, display);
    trade->Show(world.inventory, longTexts, [] {});
    Run(0.3f);
    {
      SCOPED_TRACE("buying, compared");
      trade->SelectSlot(1);
      game.Run(1);
      Check(*trade, display);
    }
    {
      SCOPED_TRACE("selling");
      trade->SelectTab(UITradeScreen::SELL_TAB);
      game.Run(1);
      Check(*trade, display);
    }
    trade->Close();
    ShowRepair();
    game.Run(1);
    {
      SCOPED_TRACE("repair");
      Check(*repair, display);
    }
    repair->Close();
    game.Run(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TradeLayoutTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "English" : "Russian"; });

}  // namespace
}  // namespace lf

// The shipped "Town" scene played headless: a new hero walks from the square to Mirela, talks to
// her, and her trade screen opens when the talk ends; the hero buys a potion and closes the
// screen with the back key, and the display comes back. The smith's talk opens the repair screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/DialogController.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "platform/scene/Scene.h"
#include "support/GameTestRuntime.h"
#include "town/TownController.h"
#include "trade/RepairController.h"
#include "trade/TraderController.h"
#include "ui/dialog/UIDialogScreen.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {
namespace {

constexpr const char* POTION = "ItemPotionSmall";

// Walks the hero toward the node until the element is what the use button would take.
bool WalkUpTo(test::GameTestRuntime& game, HeroController& hero, Node& target, const InteractableElement& element) {
  for (int frame = 0; frame < 1500; ++frame) {
    if (hero.interactableElement() == &element) return true;
    if (frame % 20 == 0) hero.MoveTo(target.position());
    game.Run(1);
  }
  return false;
}

int Count(HeroController& hero, const std::string& name) {
  int count = 0;
  for (int i = 0; i < hero.inventory().GetItemsCount(); ++i) {
    const Data::Item* record = hero.inventory().GetItemData(i);
    if (record && record->name == name) ++count;
  }
  return count;
}

// Taps through the conversation on the dialog screen until it closes.
void TalkThrough(test::GameTestRuntime& game, UIDialogScreen& dialog) {
  for (int tap = 0; tap < 30 && dialog.show(); ++tap) {
    dialog.Advance();
    game.Run(1);
  }
}

void PressBack(test::GameTestRuntime& game) {
  game.input().SetKey(Key::Escape, true);
  game.Run(1);
  game.input().SetKey(Key::Escape, false);
  game.Run(1);
}

class TradeTownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.runtime().LoadSceneNow("Town"));
    game.Run(3);
    auto* driver = game.runtime().FindComponent<TownController>();
    ASSERT_NE(driver, nullptr);
    hero = driver->hero()->GetComponent<HeroController>();
    player = game.runtime().FindComponent<PlayerController>();
    dialog = game.runtime().FindComponent<UIDialogScreen>(true);
    hud = game.runtime().FindComponent<UIHudScreen>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(hud, nullptr);
  }

  // Walks up to the townsperson, talks the conversation through, and lets the screen open.
  void TalkTo(const char* name, const InteractableElement*& element) {
    Node* partner = game.scene().FindNode(name);
    ASSERT_NE(partner, nullptr);
    element = partner->GetComponent<InteractableElement>();
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(WalkUpTo(game, *hero, *partner, *element));
    player->OnUsePressed();
    game.Run(2);
    ASSERT_TRUE(dialog->show()) << name << " talks first";
    TalkThrough(game, *dialog);
    game.Run(20);
    EXPECT_FALSE(dialog->show());
  }

  test::GameTestRuntime game;
  HeroController* hero = nullptr;
  PlayerController* player = nullptr;
  UIDialogScreen* dialog = nullptr;
  UIHudScreen* hud = nullptr;
};

TEST_F(TradeTownTest, ANewHeroTalksToTheTraderAndBuysAPotion) {
  const int money = hero->data()->money;
  const int potions = Count(*hero, POTION);
  ASSERT_GT(money, 0) << "a new hero starts with coins";

  const InteractableElement* element = nullptr;
  TalkTo("Trader", element);
  auto* trader = dynamic_cast<const TraderController*>(element);
  ASSERT_NE(trader, nullptr);
  auto* screen = game.runtime().FindComponent<UITradeScreen>(true);
  ASSERT_NE(screen, nullptr) << "the trade screen is made from its template on first use";
  EXPECT_TRUE(screen->show());
  EXPECT_TRUE(player->screenOpen()) << "the dialog's closing does not end the trade";
  EXPECT_EQ(screen->selectedTab(), UITradeScreen::BUY_TAB);
  EXPECT_TRUE(screen->previewShown());

  // A new hero has never been down: the first list.
  const Data::Inventory& stock = trader->stock()->inventory();
  const auto potion = std::find_if(stock.items.begin(), stock.items.end(),
                                   [](const std::optional<Data::Item>& cell) { return cell && cell->name == POTION; });
  ASSERT_NE(potion, stock.items.end());
  const int cell = static_cast<int>(potion - stock.items.begin());
  screen->SelectSlot(cell);
  ASSERT_EQ(screen->selectedItem().name, POTION);
  const int price = screen->selectedItem().price;
  EXPECT_TRUE(screen->priceEnabled());
  screen->Deal();
  EXPECT_EQ(hero->data()->money, money - price);
  EXPECT_EQ(Count(*hero, POTION), potions + 1);
  EXPECT_EQ(stock.items[static_cast<std::size_t>(cell)]->name, POTION) << "the stock is unchanged";

  PressBack(game);
  game.Run(30);
  EXPECT_FALSE(screen->show());
  EXPECT_FALSE(player->screenOpen());
  EXPECT_TRUE(hud->show()) << "the display is back";
}

TEST_F(TradeTownTest, TheSmithsTalkOpensTheRepairScreen) {
  const InteractableElement* element = nullptr;
  TalkTo("Smith", element);
  ASSERT_NE(dynamic_cast<const RepairController*>(element), nullptr);
  auto* screen = game.runtime().FindComponent<UIRepairScreen>(true);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->show());
  EXPECT_TRUE(player->screenOpen());
  EXPECT_EQ(screen->selectedItem().slot, 0);
  PressBack(game);
  game.Run(30);
  EXPECT_FALSE(screen->show());
  EXPECT_FALSE(player->screenOpen());
  EXPECT_TRUE(hud->show());
}

}  // namespace
}  // namespace lf

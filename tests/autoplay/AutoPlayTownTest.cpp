// The scripted player's town visit on the headless runtime: it talks to the trader and buys
// supplies through the trade screen, puts on a better find through the inventory screen, and rests
// when tired.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "autoplay/AutoPlaySession.h"
#include "autoplay/AutoPlayShop.h"
#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "hero/inventory/HeroInventoryController.h"
#include "level/rooms/Room.h"
#include "platform/store/MemoryStore.h"
#include "support/GameTestRuntime.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {
namespace {

// A fresh game in the "Town" scene played by the scripted player until `done` says so (asked
// every frame once the hero is there) or `maxFrames` pass; `prepare` runs once on the hero's data
// when it first shows (a test's own setup, not the player's doing).
struct TownRun {
  AutoPlayReport report;
  std::vector<ItemInfo> cells;  // the hero's backpack at the end
  int coins = 0;
  int startCoins = 0;
  bool done = false;
};

// `every`, when given, runs on every frame the hero shows, before `done` (a test's own doing too).
TownRun PlayTown(std::uint64_t seed, long maxFrames, const std::function<void(HeroController&)>& prepare,
                 const std::function<bool(const AutoPlayReport&, HeroController&, Runtime&)>& done,
                 const std::function<void(const AutoPlayReport&, HeroController&)>& every = {}) {
  MemoryStore store;
  AutoPlaySessionOptions options{.autoplay = true};
  options.play.seed = seed;
  std::string error;
  std::unique_ptr<AutoPlaySession> session = AutoPlaySession::Prepare(options, error);
  TownRun run;
  EXPECT_TRUE(session) << error;
  if (!session) return run;
  test::GameTestRuntime game({.seed = session->seed(), .store = &store});
  session->Attach(game.runtime(), game.input());
  EXPECT_TRUE(game.runtime().LoadSceneNow("Town"));
  bool prepared = false;
  for (long frame = 0; frame < maxFrames && !game.runtime().fatalError(); ++frame) {
    const PlayerController* player = game.runtime().FindComponent<PlayerController>();
    HeroController* hero = player ? player->hero() : nullptr;
    if (hero && hero->data()) {
      if (!prepared) {
        prepared = true;
        run.startCoins = hero->inventory().GetCoins();
        if (prepare) prepare(*hero);
      }
      if (every && session->player()) every(session->player()->report(), *hero);
      if (session->player() && done(session->player()->report(), *hero, game.runtime())) {
        run.done = true;
        run.cells = AutoPlayShop::Cells(hero->inventory());
        run.coins = hero->inventory().GetCoins();
        break;
      }
    }
    if (session->BeforeFrame(frame)) break;
    game.Run(1);
  }
  EXPECT_FALSE(game.runtime().fatalError());
  if (session->player()) run.report = session->player()->report();
  return run;
}

int CountOf(const std::vector<ItemInfo>& cells, std::string_view prefix) {
  int count = 0;
  for (const ItemInfo& item : cells) count += item.name.starts_with(prefix);
  return count;
}

TEST(AutoPlayTown, TheFirstVisitBuysSuppliesThroughTheTradeScreen) {
  int potionsAtStart = 0;
  const TownRun run = PlayTown(
      5, 60L * 120,
      [&](HeroController& hero) { potionsAtStart = CountOf(AutoPlayShop::Cells(hero.inventory()), "ItemPotion"); },
      [&](const AutoPlayReport& report, HeroController& hero, Runtime& runtime) {
        // Once the trade screen was left again, every deal done and counted.
        const UITradeScreen* screen = runtime.FindComponent<UITradeScreen>(true);
        return report.bought > 0 && screen && !screen->show() &&
               CountOf(AutoPlayShop::Cells(hero.inventory()), "ItemPotion") > potionsAtStart;
      });
  ASSERT_TRUE(run.done) << run.report.Summary() << run.report.ToJson();
  EXPECT_GT(CountOf(run.cells, "ItemPotion"), potionsAtStart);
  EXPECT_GT(run.report.coinsSpent, 0);
  EXPECT_EQ(run.coins, run.startCoins - run.report.coinsSpent + run.report.coinsEarned)
      << "the report counts every coin the screen took";
  EXPECT_GE(run.coins, 10) << "a reserve is kept for the smith";
}

TEST(AutoPlayTown, ABetterFindIsEquippedThroughTheInventoryScreen) {
  int slot = -1;
  const TownRun run = PlayTown(
      5, 60L * 60,
      [&](HeroController& hero) {
        // An iron sword with bonus stats in the backpack beats the wooden club the hero starts with.
        slot = hero.data()->inventory.AddItem("ItemSwordIron", 0.0f, Data::Stats{2, 1, 1}.Save(), true);
      },
      [&](const AutoPlayReport& report, HeroController&, Runtime&) { return report.equipped > 0; });
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(run.done) << "nothing was equipped";
  bool swordWorn = false, clubWorn = false;
  for (const ItemInfo& item : run.cells) {
    swordWorn |= item.name == "ItemSwordIron" && item.equipFlag == EquipFlag::Equipped;
    clubWorn |= item.name == "ItemClubWooden" && item.equipFlag == EquipFlag::Equipped;
  }
  EXPECT_TRUE(swordWorn);
  EXPECT_FALSE(clubWorn);
}

TEST(AutoPlayTown, ATiredHeroRestsAtARestingSpotBeforeTrading) {
  const TownRun run = PlayTown(
      5, 60L * 60, [](HeroController& hero) { hero.RestoreEnergy(-95.0f); },  // tired: well below half
      [](const AutoPlayReport& report, HeroController&, Runtime&) { return report.rests > 0; });
  ASSERT_TRUE(run.done) << "no rest";
  EXPECT_EQ(run.report.bought, 0) << "the rest comes before the trader";
}

TEST(AutoPlayTown, APortalScrollTakesTheHeroHomeToShopAndBackToTheSpotItWasReadAt) {
  // Once the hero stands in a quiet room of the first floor with a scroll, its potions are taken
  // away (and coins given to buy more): out of potions, the player reads the scroll in the next
  // quiet moment, shops in the town and comes back through the town's portal to that spot.
  bool emptied = false;
  int roomId = -1;
  std::optional<glm::vec3> readAt, backAt, lastInRoom;
  int visitsBefore = 0;
  const auto potions = [](HeroController& hero) { return CountOf(AutoPlayShop::Cells(hero.inventory()), "ItemPotion"); };
  const TownRun run = PlayTown(
      5, 60L * 60 * 10, nullptr,
      [&](const AutoPlayReport& report, HeroController& hero, Runtime&) {
        const auto* room = dynamic_cast<const Room*>(hero.location());
        if (!readAt || !room || room->id() != roomId || report.townVisits <= visitsBefore) return false;
        if (!backAt) backAt = hero.position();  // the first frame back
        return potions(hero) > 0;
      },
      [&](const AutoPlayReport& report, HeroController& hero) {
        const auto* room = dynamic_cast<const Room*>(hero.location());
        if (!emptied && room && room->GetCreatures().empty() && report.townVisits > 0 &&
            CountOf(AutoPlayShop::Cells(hero.inventory()), "ItemScrollPortal") > 0) {
          emptied = true;
          visitsBefore = report.townVisits;
          const std::vector<ItemInfo> cells = AutoPlayShop::Cells(hero.inventory());
          for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            if (cell->name.starts_with("ItemPotion")) hero.inventory().RemoveItem(cell->slot);
          }
          hero.data()->money += 200;
        }
        // Where the hero last stood in a room when the scroll was read.
        if (emptied && !readAt && room) lastInRoom = hero.position(), roomId = room->id();
        if (emptied && !readAt && report.portalScrolls > 0) readAt = lastInRoom;
      });
  ASSERT_TRUE(emptied) << "the hero never stood in a quiet room with a scroll\n" << run.report.Summary();
  ASSERT_TRUE(readAt) << "no scroll was read\n" << run.report.Summary();
  ASSERT_TRUE(run.done) << "the hero did not come back with potions\n" << run.report.Summary();
  EXPECT_EQ(run.report.portalScrolls, 1);
  EXPECT_GT(run.report.bought, 0);
  ASSERT_TRUE(backAt);
  EXPECT_LT(glm::length(glm::vec2(backAt->x - readAt->x, backAt->z - readAt->z)), 2.0f)
      << "the town's portal brings the hero back where the scroll was read";
}

}  // namespace
}  // namespace lf

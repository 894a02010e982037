// Supplies on a shipped floor, played headless through the player's controls: a wounded hero drinks
// a potion from the first quick slot, then reads a town portal scroll in the room he arrived in;
// the flash carries him to the town, which opens its portal back to that floor, room and spot and
// puts him beside it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/save/GameResources.h"
#include "game/player/PlayerController.h"
#include "hero/controller/HeroController.h"
#include "hero/controller/HeroView.h"
#include "level/controller/LevelController.h"
#include "level/rooms/Room.h"
#include "scenarios/base/RoomScenario.h"
#include "support/GameTestRuntime.h"
#include "town/Town.h"
#include "town/TownController.h"
#include "town/TownDungeonPortal.h"

namespace lf::test {
namespace {

int Count(const Data::Hero& hero, const std::string& name) {
  int count = 0;
  for (const auto& cell : hero.inventory.items) count += !Data::Inventory::IsFree(cell) && cell->name == name;
  return count;
}

TEST(SuppliesOnAFloor, APotionFromTheQuickSlotThenAPortalScrollToTheTownPortal) {
  GameTestRuntime game;
  ASSERT_TRUE(game.runtime().LoadSceneNow("Level"));
  game.Run(3);
  auto* level = game.runtime().FindComponent<LevelController>();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->started());
  HeroController* hero = level->hero()->GetComponent<HeroController>();
  ASSERT_NE(hero, nullptr);
  Data::Hero& data = GameResources::Find(game.runtime())->data.dungeon().hero();
  auto* player = game.runtime().FindComponent<PlayerController>();
  ASSERT_NE(player, nullptr);

  // A new hero carries small potions; the first quick slot offers them.
  const int potions = Count(data, "ItemPotionSmall");
  ASSERT_GT(potions, 0);
  hero->Hit(45.0f);
  game.Run(2);
  const float wounded = hero->healthRate();
  ASSERT_LT(wounded, 0.9f);
  player->OnSlotClicked(0);
  game.Run(2);
  EXPECT_GT(hero->healthRate(), wounded);
  EXPECT_EQ(Count(data, "ItemPotionSmall"), potions - 1);

  Room* room = level->currentRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->scenario() == nullptr || room->scenario()->isTeleportAvailable()) << "the arrival room is calm";
  const int roomId = room->id();
  const glm::vec3 spot = hero->position();
  const int cell = hero->inventory().AddItem(Data::Item{"ItemScrollPortal", 0.0f, false, {}});
  ASSERT_GE(cell, 0);
  EXPECT_TRUE(hero->inventory().UseItem(cell));
  EXPECT_EQ(Count(data, "ItemScrollPortal"), 0);
  game.Run(30);
  EXPECT_FALSE(hero->view()->visible()) << "the flash opened";

  for (int frame = 0; frame < 120 && game.runtime().activeSceneName() != "Town"; ++frame) game.Run(1);
  ASSERT_EQ(game.runtime().activeSceneName(), "Town");
  game.Run(3);
  const Data::Town::Portal& portal = GameResources::Find(game.runtime())->data.dungeon().town.portal;
  EXPECT_TRUE(portal.active);
  EXPECT_EQ(portal.level, 0);
  EXPECT_EQ(portal.room, roomId);
  EXPECT_LT(glm::distance(portal.position, spot), 1e-3f);
  auto* town = game.runtime().FindComponent<TownController>();
  ASSERT_NE(town, nullptr);
  ASSERT_NE(town->town()->dungeonPortal(), nullptr);
  HeroController* arrived = town->hero()->GetComponent<HeroController>();
  EXPECT_LT(glm::distance(arrived->position(), town->town()->dungeonPortal()->spawnPoint()), 0.5f);
  EXPECT_EQ(data.location.level, Data::Hero::Location::TOWN);
  EXPECT_FALSE(data.location.transition) << "the town took the transition";
}

}  // namespace
}  // namespace lf::test

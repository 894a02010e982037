// The supplies' template references as validate checks them: the shipped catalogue passes; a flash
// or townsperson that is missing or of the wrong kind is named with its entry and field.
#include <gtest/gtest.h>

#include "items/catalogue/ItemsConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "supplies/SupplyValidation.h"
#include "support/GameTestRuntime.h"

namespace lf::test {
namespace {

TEST(SupplyValidation, TheShippedSuppliesNameAFlashAndATownsperson) {
  GameTestRuntime game;
  const ItemsConfig& shipped = WorldItems::Find(game.runtime())->sharedCatalogue()->config();
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the
  // offending lines.
  EXPECT_EQ(ValidateSupplyContent(game.runtime(), shipped), std::vector<std::string>{});
}

TEST(SupplyValidation, NamesEveryWrongReference) {
  GameTestRuntime game;
  ItemsConfig catalogue;
  // Every entry sets both reference fields, whether its kind uses them or not. The order of the
  // calls fixes the index that appears as elements[n] in the messages.
  auto add = [&](const char* name, ItemKind kind, const char* effect, const char* prefab) {
    ItemConfig& item = catalogue.elements.emplace_back();
    item.name = name;
    item.kind = kind;
    item.supply.teleportEffect = effect;
    item.supply.prefab = prefab;
  };
  // Entries 0 and 3 are correct and must stay silent; they also shift the indices, so a message
  // that counted only faulty entries would fail.
  add("Portal", ItemKind::PortalScroll, "FxTeleportFlash", "");
  add("NoFlash", ItemKind::PortalScroll, "NoSuchFlash", "");
  add("WrongFlash", ItemKind::RoomTeleportScroll, "CoinPile", "");
  add("Horn", ItemKind::RemoteNpc, "", "CitizenPedlar");
  add("EmptyHorn", ItemKind::RemoteNpc, "", "");
  add("CoinHorn", ItemKind::RemoteNpc, "", "CoinPile");
  add("Potion", ItemKind::HealthPotion, "NoSuchFlash", "NoSuchNpc");  // a potion names neither
  const std::vector<std::string> lines = ValidateSupplyContent(game.runtime(), catalogue);
  // Seven entries give four messages, for entries 1, 2, 4 and 5 in catalogue order. This is an
  // ASSERT because the lines are indexed next.
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("elements[1] (NoFlash).teleportEffect: no template \"NoSuchFlash\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("elements[2] (WrongFlash).teleportEffect: the template \"CoinPile\" has no TeleportEffect"),
            std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("elements[4] (EmptyHorn).prefab: missing"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("elements[5] (CoinHorn).prefab: the template \"CoinPile\" has no NpcController"),
            std::string::npos) << lines[3];
}

}  // namespace
}  // namespace lf::test

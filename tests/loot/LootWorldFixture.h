// A 12 × 12 m room on a walkable floor, the loot and hero component types, and a small item
// catalogue of the tests' own, for the tests of world items and the hero.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hero/controller/HeroComponents.h"
#include "items/catalogue/ItemsConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "level/rooms/DungeonDataProvider.h"
#include "level/rooms/Room.h"
#include "loot/world/LootComponents.h"
#include "loot/world/WorldItems.h"
#include "platform/nav_agents/NavMeshSource.h"
#include "platform/scene/Node.h"
#include "scenarios/base/RoomScenarioConfig.h"
#include "support/GameTestRuntime.h"

namespace lf::test {

// Covers one-handed and two-handed weapons, a shield, armour, coins and a quest item, with small
// round values that are easy to check. The set also lists "Nothing", which no element is called,
// yet the fixture expects the catalogue to read without errors.
inline constexpr const char* TEST_CATALOGUE = R"({
  "qualityConfigs": [{"quality": "White", "color": "#ffffff"}, {"quality": "Green", "color": "#00ff00"}],
  "elements": [
    {"name": "TestSword", "kind": "Weapon", "id": "testsword", "price": 10, "weaponType": "OneHanded",
     "damage": 5, "speed": 1, "durability": 10, "points": 1, "stats": ["strength"]},
    {"name": "TestGreatSword", "kind": "Weapon", "id": "testgreatsword", "price": 10, "weaponType": "TwoHanded",
     "damage": 9, "speed": 1, "durability": 10},
    {"name": "TestShield", "kind": "Shield", "id": "testshield", "price": 10, "block": 0.2, "durability": 10},
    {"name": "TestHelmet", "kind": "Armor", "slot": "Head", "id": "testhelmet", "price": 10, "armor": 2, "durability": 10},
    {"name": "TestCoin", "kind": "Coin", "id": "testcoin", "coins": {"min": 1, "max": 2}},
    {"name": "TestRelic", "kind": "QuestItem", "id": "testrelic", "price": 1}
  ],
  "itemsSets": [{"name": "TestSet", "floors": {"min": 1, "max": 15}, "items": ["", "TestSword", "Nothing"]}]
})";

// Lets the room be initialised without a dungeon around it: the clock stays at 0, no other rooms
// are found, and requests to teleport or complete have no effect.
struct NoDungeon : DungeonDataProvider {
  float time() const override { return 0.0f; }
  std::vector<Data::Room*> FindRooms(std::span<const Data::Room::Type>) override { return {}; }
  void TeleportToRoom(Data::Room&) override {}
  void Complete() override {}
};

// Derived tests start with an initialised room and a filled catalogue, so they can create items or
// a hero at once.
class LootWorldTest : public ::testing::Test {
 protected:
  // A derived fixture can pass another seed when its test needs different random results. The loot
  // and hero component types are registered through the runtime's options, before the constructor
  // body creates any nodes.
  explicit LootWorldTest(std::uint64_t seed = 7)
      : runtime_(GameTestRuntime::Options{seed, nullptr, [](ComponentRegistry& registry) {
          RegisterLootComponents(registry);
          RegisterHeroComponents(registry);
        }}) {
    Node* node = runtime_.scene().CreateNode("TestRoom");
    room_ = node->AddComponent<Room>();
    Node* floor = runtime_.scene().CreateNode("Floor", node);
    // Half the thickness of 0.2 m below zero, so that the walkable top lies at y = 0.
    floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
    floor->SetLocalScale({12.0f, 0.2f, 12.0f});
    floor->AddComponent<NavMeshSource>();
    roomData_ = Data::Room(4, {2, 3});
    roomData_.cache = Data::Room::Cache{};
    scenarios_.Add(std::make_unique<BaseRoomScenarioConfig>(Room::Type::Universal));
    runtime_.Run(1);
    // Needs the floor node, the record's cache and the scenario configuration, which is why they
    // are prepared first. Leaving through a door or portal does nothing here.
    room_->Init(dungeon_, roomData_, levelConfig_, scenarios_, [](Direction) {}, [](Destination) {});

    JsonErrors errors;
    const Json json = Json::parse(TEST_CATALOGUE);
    auto config = std::make_shared<const ItemsConfig>(ItemsConfig::Read(JsonReader(json, errors, "test")));
    EXPECT_TRUE(errors.ok()) << errors.First();
    catalogue_ = std::make_shared<const ItemsResources>(config);
    // From here on world items look up names in the test catalogue. The fixture keeps a shared
    // reference, so tests can compare with the same definitions.
    WorldItems::Find(runtime_.runtime())->SetCatalogue(catalogue_);
  }

  Runtime& runtime() { return runtime_.runtime(); }
  WorldItems& items() { return *WorldItems::Find(runtime_.runtime()); }

  GameTestRuntime runtime_;
  // Not owned here: the room is a component of its scene node and goes with it.
  Room* room_ = nullptr;
  Data::Room roomData_;
  DungeonLevelConfig levelConfig_;
  RoomScenarioConfigs scenarios_;
  NoDungeon dungeon_;
  std::shared_ptr<const ItemsResources> catalogue_;
};

}  // namespace lf::test

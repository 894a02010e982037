// The operations on the save records.
#include "core/data/Data.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace lf {
namespace {

using Coordinate = Data::Room::Coordinate;
using Location = Data::Hero::Location;

TEST(DataTest, NewTreeHasThreeEmptySlotsAndANewHeroHasItsStartingRecords) {
  const Data data;
  ASSERT_EQ(data.dungeons.size(), 3u);
  EXPECT_EQ(data.selectedSlot, 0);
  const Data::Dungeon& dungeon = data.dungeon();
  EXPECT_TRUE(dungeon.heroes.empty());
  EXPECT_TRUE(dungeon.quests.empty());
  // The fifteen floors exist as places from the start, but none holds a value. The size of the
  // vector therefore tells nothing about which floors were generated.
  ASSERT_EQ(dungeon.levels.size(), 15u);
  for (const auto& level : dungeon.levels) EXPECT_FALSE(level.has_value());
  EXPECT_FALSE(dungeon.town.portal.active);
  EXPECT_EQ(dungeon.stage, Data::Dungeon::Stage::New);
  EXPECT_EQ(dungeon.time, 0.0f);

  const Data::Hero hero;
  ASSERT_EQ(hero.inventory.items.size(), 24u);
  // The 24 cells are present from the start as well, so isFull has to judge their contents, not
  // the size of the vector.
  EXPECT_FALSE(hero.inventory.isFull());
  EXPECT_EQ(hero.location.level, 0);
  EXPECT_FALSE(hero.location.transition.has_value());
  EXPECT_EQ(hero.stats(), Data::Stats());
  EXPECT_TRUE(hero.title.empty());
}

TEST(DataTest, StartGameSelectsTheSlotAndReplacesItsGame) {
  Data data;
  // Slot 1 gets traces of an earlier game, a rewarded quest and a completed stage. If StartGame
  // only added the hero to what is there, both would still show up below.
  data.dungeons[1].quests.push_back({"old", 1.0f, true});
  data.dungeons[1].stage = Data::Dungeon::Stage::Completed;
  Data::Hero hero;
  hero.title = "Ada";
  data.StartGame(hero, 1, 15);
  EXPECT_EQ(data.selectedSlot, 1);
  // dungeon() is called without an index, so these checks read slot 1 only because StartGame has
  // moved selectedSlot there.
  const Data::Dungeon& game = data.dungeon();
  EXPECT_TRUE(game.quests.empty());
  EXPECT_EQ(game.stage, Data::Dungeon::Stage::New);
  ASSERT_EQ(game.heroes.size(), 1u);
  EXPECT_EQ(game.hero().title, "Ada");
  EXPECT_EQ(game.levels.size(), 15u);
}

TEST(DataTest, DungeonLevelClampsTheHerosFloorIntoTheLevels) {
  Data::Dungeon dungeon(15);
  dungeon.heroes.emplace_back();
  for (int i = 0; i < 15; ++i) {
    Data::Level level;
    // The room id equals the floor index, so reading the id back tells which floor level() picked.
    level.rooms.emplace_back(i, Coordinate{i, 0});  // marks the floor
    dungeon.AddLevel(level, i);
  }
  struct Case {
    int heroLevel;
    int floor;
  };
  // The hero's level is pulled into the index range 0 to 14. TOWN ends up on floor 0, 7 stays 7,
  // and both 15 and 99 end up on 14.
  for (Case c : {Case{Location::TOWN, 0}, Case{0, 0}, Case{7, 7}, Case{14, 14}, Case{15, 14}, Case{99, 14}}) {
    dungeon.hero().location.level = c.heroLevel;
    ASSERT_TRUE(dungeon.level().has_value());
    EXPECT_EQ(dungeon.level()->rooms.front().id, c.floor) << "hero on " << c.heroLevel;
  }
}

// Two states must stay apart here: a floor without a value was not generated, while a generated
// floor may still have no rooms. Callers have to test has_value() before asking empty().
TEST(DataTest, AFloorNeverGeneratedIsNothingAndAFloorWithoutRoomsIsEmpty) {
  Data::Dungeon dungeon(15);
  dungeon.heroes.emplace_back();
  EXPECT_FALSE(dungeon.level().has_value());
  dungeon.AddLevel(Data::Level(), 0);
  ASSERT_TRUE(dungeon.level().has_value());
  EXPECT_TRUE(dungeon.level()->empty());
  // level() gives access to the stored floor, not to a copy. The new hero stands on level 0, so
  // the room added here must appear in levels[0].
  dungeon.level()->rooms.emplace_back(0, Coordinate{0, 0});
  EXPECT_FALSE(dungeon.levels[0]->empty());
}

TEST(DataTest, QuestsAreAppendedWithoutLookingAndFoundByExactId) {
  Data::Dungeon dungeon;
  Data::Quest& first = dungeon.AddQuest("caves");
  EXPECT_EQ(first.progress, 0.0f);
  EXPECT_FALSE(first.rewarded);
  // The reference is used only before the next append. Should the append relocate the quests, the
  // reference would no longer point to a live one.
  first.progress = 0.5f;
  dungeon.AddQuest("caves");
  ASSERT_EQ(dungeon.quests.size(), 2u);
  ASSERT_NE(dungeon.GetQuest("caves"), nullptr);
  // Comparing addresses shows which of the two equal ids was found. The earlier one wins, so its
  // progress of 0.5 hides the second record from lookups.
  EXPECT_EQ(dungeon.GetQuest("caves"), &dungeon.quests[0]);
  EXPECT_EQ(dungeon.GetQuest("Caves"), nullptr);
  EXPECT_EQ(dungeon.GetQuest("cave"), nullptr);
}

TEST(DataTest, StatsWorkComponentByComponent) {
  const Data::Stats a{1, 2, 3};
  const Data::Stats b{10, 20, 30};
  EXPECT_EQ(a + b, (Data::Stats{11, 22, 33}));
  // Differences are not held at zero: 1 - 10 gives -9. Code that needs non-negative stats must
  // check for itself.
  EXPECT_EQ(a - b, (Data::Stats{-9, -18, -27}));
  EXPECT_EQ(b.points(), 60);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 3);
  // An index outside 0 to 2 reads as 0 on both sides of the range, so it does not touch memory
  // beyond the three components.
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[-1], 0);
  EXPECT_EQ(a.ToString(), "[Stats str: 1, dex: 2, vit: 3]");
}

TEST(DataTest, StatsFromArrayFillsMissingElementsWithZeroAndIgnoresExtraOnes) {
  struct Case {
    std::vector<int> array;
    Data::Stats stats;
  };
  // Position decides the component: {4, 5} becomes strength 4, dexterity 5 and vitality 0, and the
  // 7 in the longest array is dropped.
  for (const Case& c : {Case{{}, {0, 0, 0}}, Case{{4}, {4, 0, 0}}, Case{{4, 5}, {4, 5, 0}},
                        Case{{4, 5, 6}, {4, 5, 6}}, Case{{4, 5, 6, 7}, {4, 5, 6}}}) {
    EXPECT_EQ(Data::Stats::FromArray(c.array), c.stats) << c.array.size() << " elements";
  }
}

TEST(DataTest, StatsTextRoundTripsAndNamesItsFaults) {
  const Data::Stats stats{2, 0, 1};
  EXPECT_EQ(stats.Save(), R"({"strength":2,"dexterity":0,"vitality":1})");
  const LoadResult<Data::Stats> loaded = Data::Stats::Load(stats.Save());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(*loaded.value, stats);
  // The number in quotes is not converted. The error starts with the key, so a broken save can be
  // traced to its field.
  EXPECT_EQ(Data::Stats::Load(R"({"strength":"2"})").error, "strength: expected a number");
  // Empty text is a failed load and not a set of zero stats, which lets a caller tell the two
  // apart.
  EXPECT_FALSE(Data::Stats::Load("").ok());
}

// A cell is free either when it has no value or when its item has an empty name. Testing
// has_value() alone would take the second kind for occupied.
TEST(DataTest, AnEmptyNamedItemCellIsFreeAndFilledFirst) {
  Data::Inventory inventory(3);
  inventory.items[0] = Data::Item{"Sword", 0.0f, false, ""};
  inventory.items[1] = Data::Item{"", 0.5f, true, ""};  // as a stored free cell reads back
  inventory.items[2] = Data::Item{"Bread", 0.0f, false, ""};
  EXPECT_FALSE(inventory.isFull());
  // AddItem returns the index of the cell it filled. Its text argument comes before the flag,
  // whereas an Item in braces has the flag before the text.
  EXPECT_EQ(inventory.AddItem("Axe", 0.25f, "{}", true), 1);
  // The whole record is compared, so nothing of the former cell, such as its 0.5, may survive the
  // fill.
  EXPECT_EQ(inventory.items[1], (Data::Item{"Axe", 0.25f, true, "{}"}));
  EXPECT_TRUE(inventory.isFull());
}

TEST(DataTest, AddItemOnAFullInventoryReturnsMinusOneAndStoresNothing) {
  Data::Inventory inventory(2);
  EXPECT_EQ(inventory.AddItem("A", 0.0f, "", false), 0);
  EXPECT_EQ(inventory.AddItem("B", 0.0f, "", false), 1);
  // A snapshot of all cells catches a failed AddItem that overwrites an item as well as one that
  // grows the vector.
  const Data::Inventory before = inventory;
  EXPECT_EQ(inventory.AddItem("C", 0.0f, "", false), -1);
  EXPECT_EQ(inventory, before);
  // Removal empties the cell without shifting the others, so B stays at index 1. Indices held
  // elsewhere, such as those of worn items, rely on this.
  inventory.RemoveItem(0);
  EXPECT_FALSE(inventory.items[0].has_value());
  EXPECT_EQ(inventory.AddItem("C", 0.0f, "", false), 0);
}

TEST(DataTest, RemoveItemByRecordEmptiesTheCellHoldingThatVeryRecord) {
  Data::Inventory inventory(3);
  inventory.AddItem("Potion", 0.0f, "", false);
  inventory.AddItem("Potion", 0.0f, "", false);
  // The copy equals both potions but lives at another address. A removal that compared contents
  // would empty cell 0 at the next call.
  const Data::Item copy = *inventory.items[1];
  inventory.RemoveItem(copy);  // equal contents, another record: nothing happens
  EXPECT_TRUE(inventory.items[0].has_value());
  EXPECT_TRUE(inventory.items[1].has_value());
  // Identity also picks the right one of two equal records: cell 1 is emptied although cell 0
  // matches by contents and comes first.
  inventory.RemoveItem(*inventory.items[1]);
  EXPECT_TRUE(inventory.items[0].has_value());
  EXPECT_FALSE(inventory.items[1].has_value());
}

TEST(DataTest, EquipOnAWornSlotReplacesItsItemAndMovesTheRecordToTheEnd) {
  Data::Hero hero;
  // Equip takes the item index and then the slot, while a Slot in braces is slot and then item.
  // The calls build {0, 4} and {1, 7}; the third drops {0, 4} and appends {0, 9}.
  hero.Equip(4, 0);
  hero.Equip(7, 1);
  hero.Equip(9, 0);
  ASSERT_EQ(hero.equipments.size(), 2u);
  EXPECT_EQ(hero.equipments[0], (Data::Hero::Slot{1, 7}));
  EXPECT_EQ(hero.equipments[1], (Data::Hero::Slot{0, 9}));
  EXPECT_FALSE(hero.IsEquipped(4));
  EXPECT_TRUE(hero.IsEquipped(9));
  EXPECT_EQ(hero.GetEquipmentSlot(9), 0);
  EXPECT_EQ(hero.GetEquipmentSlot(4), -1);
}

TEST(DataTest, UnequipAndRelocateTouchOnlyTheFirstMatchingRecord) {
  Data::Hero hero;
  // The list is set directly because Equip would not leave two records for slot 1. Relocating 5 to
  // 11 changes only {0, 5}, and Unequip(1) then removes {1, 5} but keeps {1, 8}.
  hero.equipments = {{0, 5}, {1, 5}, {2, 6}, {1, 8}};
  hero.RelocateEquippedItem(5, 11);
  EXPECT_EQ(hero.equipments[0].item, 11);
  EXPECT_EQ(hero.equipments[1].item, 5);
  hero.Unequip(1);
  EXPECT_EQ(hero.equipments, (std::vector<Data::Hero::Slot>{{0, 11}, {2, 6}, {1, 8}}));
  // Neither slot 9 nor item 20 has a record, and both calls then leave the list as it is.
  hero.Unequip(9);
  hero.RelocateEquippedItem(20, 21);
  EXPECT_EQ(hero.equipments.size(), 3u);
  EXPECT_EQ(hero.GetEquipmentSlot(5), -1);
}

TEST(DataTest, LocationOperationsReplaceTheTransitionAndSetTheLevel) {
  using Transition = Location::Transition;
  using Teleport = Location::Teleport;
  const glm::vec3 point(1.0f, 2.0f, 3.0f);
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain pointer. The shared signature lets operations
    // with different parameters run through one loop.
    void (*operation)(Location&, glm::vec3);
    Transition transition;
    int level;
  };
  // The first member of an expected transition is the level being left, here 4, and the flag is
  // set only by Resurrect. TeleportToDungeon is the exception: it records TOWN even though the
  // hero stands on 4, so it does not read the current level.
  const Case cases[] = {
      {"MoveToLevel", [](Location& l, glm::vec3) { l.MoveToLevel(5); }, {4, false, std::nullopt}, 5},
      {"MoveToTown", [](Location& l, glm::vec3) { l.MoveToTown(); }, {4, false, std::nullopt}, Location::TOWN},
      {"Resurrect", [](Location& l, glm::vec3) { l.Resurrect(); }, {4, true, std::nullopt}, Location::TOWN},
      {"TeleportToTown", [](Location& l, glm::vec3 p) { l.TeleportToTown(8, p); }, {4, false, Teleport{8, point}},
       Location::TOWN},
      {"TeleportToDungeon", [](Location& l, glm::vec3 p) { l.TeleportToDungeon(2, 6, p); },
       {Location::TOWN, false, Teleport{6, point}}, 2},
  };
  for (const Case& c : cases) {
    Location location;
    location.level = 4;
    // An operation that updated only some members would leave the 9 or the old teleport behind and
    // fail the comparison.
    location.transition = Transition{9, true, Teleport{1, glm::vec3(9.0f)}};  // replaced whole
    c.operation(location, point);
    ASSERT_TRUE(location.transition.has_value()) << c.name;
    EXPECT_EQ(*location.transition, c.transition) << c.name;
    EXPECT_EQ(location.level, c.level) << c.name;
  }
  Location location;
  location.level = 3;
  location.MoveToTown();
  // Only the transition is dropped; the level reached by the move stays.
  location.ResetTrasition();
  EXPECT_FALSE(location.transition.has_value());
  EXPECT_EQ(location.level, Location::TOWN);
}

TEST(DataTest, ProgressKeepsTheDeepestFloor) {
  Data::Hero::Progress progress;
  progress.SetMaxDungeonLevel(3);
  // A lower floor is ignored, so going back up to 1 leaves the record at 3.
  progress.SetMaxDungeonLevel(1);
  EXPECT_EQ(progress.maxDungeonLevel, 3);
  progress.SetMaxDungeonLevel(4);
  EXPECT_EQ(progress.maxDungeonLevel, 4);
}

TEST(DataTest, PortalDisableKeepsWhereItLeads) {
  Data::Town::Portal portal;
  portal.Enable(3, 7, glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_TRUE(portal.active);
  portal.Disable();
  // Disable clears only the flag. The stored destination still looks valid afterwards, so readers
  // must check active first.
  EXPECT_EQ(portal, (Data::Town::Portal{false, 3, 7, glm::vec3(1.0f, 0.0f, 2.0f)}));
}

// The constructor receives just the id and the coordinate; the remaining members come from their
// defaults.
TEST(DataTest, NewRoomHasNoCacheNoConnectionsAndDefaultRole) {
  const Data::Room room(4, Coordinate{2, 3});
  EXPECT_EQ(room.id, 4);
  EXPECT_EQ(room.coordinate, (Coordinate{2, 3}));
  EXPECT_EQ(room.mask, 0);
  EXPECT_EQ(room.type, Data::Room::Type::Default);
  EXPECT_FALSE(room.visited);
  EXPECT_FALSE(room.cache.has_value());
  EXPECT_TRUE(room.connections.empty());
}

TEST(DataTest, ConnectedRoomCoordinateIsTheFirstConnectionInThatDirection) {
  Data::Room room(0, Coordinate{1, 1});
  // Two connections lead right, and their order in the list decides: {2, 1} is returned and {9, 9}
  // is not reached. A direction without a connection gives nullopt.
  room.connections = {{Coordinate{1, 2}, Direction::Up}, {Coordinate{2, 1}, Direction::Right},
                      {Coordinate{9, 9}, Direction::Right}};
  EXPECT_EQ(room.GetConnectedRoomCoordinate(Direction::Right), (Coordinate{2, 1}));
  EXPECT_EQ(room.GetConnectedRoomCoordinate(Direction::Up), (Coordinate{1, 2}));
  EXPECT_EQ(room.GetConnectedRoomCoordinate(Direction::Left), std::nullopt);
}

TEST(DataTest, LevelLookupsFindTheFirstMatchingRoomOrNothing) {
  Data::Level level;
  EXPECT_TRUE(level.empty());
  // Rooms 1 and 2 share a coordinate, and below also a type, so only the returned address shows
  // that the earlier one was chosen.
  level.rooms = {Data::Room(0, Coordinate{0, 0}), Data::Room(1, Coordinate{1, 0}), Data::Room(2, Coordinate{1, 0})};
  level.rooms[1].type = Data::Room::Type::Boss;
  level.rooms[2].type = Data::Room::Type::Boss;
  EXPECT_FALSE(level.empty());
  EXPECT_EQ(level.GetRoomById(2), &level.rooms[2]);
  EXPECT_EQ(level.GetRoomByCoordinate(Coordinate{1, 0}), &level.rooms[1]);
  EXPECT_EQ(level.GetRoomByType(Data::Room::Type::Boss), &level.rooms[1]);
  EXPECT_EQ(level.GetRoomById(3), nullptr);
  EXPECT_EQ(level.GetRoomByCoordinate(Coordinate::None), nullptr);
  EXPECT_EQ(level.GetRoomByType(Data::Room::Type::Exit), nullptr);
  const Data::Level& constLevel = level;
  EXPECT_EQ(constLevel.GetRoomById(0), &level.rooms[0]);
}

TEST(DataTest, CoordinatesCompareHashAndMeasure) {
  EXPECT_EQ(Coordinate::None, (Coordinate{-1, -1}));
  // None must differ from every cell of the 8 by 8 grid, which its negative components ensure.
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) EXPECT_NE((Coordinate{x, y}), Coordinate::None);
  }
  EXPECT_NE((Coordinate{1, 2}), (Coordinate{2, 1}));
  const std::hash<Coordinate> hash;
  // The hash is a plain sum, so {1, 2} and {2, 1} collide. Equality has to separate them, which is
  // why the set below keeps two of its three entries.
  EXPECT_EQ(hash(Coordinate{3, 4}), std::hash<int>()(3) + std::hash<int>()(4));
  const std::unordered_set<Coordinate> set{{1, 2}, {2, 1}, {1, 2}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_FLOAT_EQ(Coordinate::Distance({0, 0}, {3, 4}), 5.0f);
  // The squared distance skips the root: 3 * 3 + 4 * 4 = 25.
  EXPECT_FLOAT_EQ(Coordinate::SqrDistance({1, 1}, {4, 5}), 25.0f);
  EXPECT_FLOAT_EQ(Coordinate::Distance({2, 2}, {2, 2}), 0.0f);
}

}  // namespace
}  // namespace lf

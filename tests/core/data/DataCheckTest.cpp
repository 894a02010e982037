// The checks across fields on load: which faults are repaired (and how), which refuse the document.
// Each case changes the example document (SaveDocument.json: floor 0 holds the start room 0 at
// (3, 4), the boss room 1 at (4, 4) where the hero stands, and the exit room 2 at (4, 5)).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "platform/json/Json.h"

namespace lf {
namespace {

// The file is read anew on each call, so no case sees the changes of another. A missing file reads
// as empty text, which the parser refuses by throwing, so the test fails rather than passing on
// nothing.
Json Fixture() {
  std::ifstream file(std::string(LF_DATA_FIXTURES) + "/SaveDocument.json", std::ios::binary);
  return Json::parse(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// `pointer` is a JSON Pointer such as "/dungeons/0/heroes"; a last part of "-" means one past the
// end of an array, which appends the value.
struct Change {
  std::string pointer;
  Json value;  // null: remove the field
};

// The changes are applied in the order given, each on the result of those before it, and the
// document is then loaded from text just as a stored one would be.
LoadResult<Data> LoadChanged(const std::vector<Change>& changes) {
  Json document = Fixture();
  for (const Change& change : changes) {
    const Json::json_pointer at(change.pointer);
    if (change.value.is_null()) {
      // Removal goes by key, so a null change suits a field of an object only; on an element of an
      // array this erase throws.
      document[at.parent_pointer()].erase(at.back());
    } else {
      // Assigning through a pointer creates a key that is not there yet, so a misspelt last part
      // adds an unknown field instead of failing here.
      document[at] = change.value;
    }
  }
  return Data::Load(document.dump());
}

const std::string HERO = "/dungeons/0/heroes/0";
const std::string ROOMS = "/dungeons/0/levels/0/rooms";
// Level -1 is the town, where a hero needs no room; that makes this a small but complete hero for
// slots whose floors are empty.
const Json TOWN_HERO = Json::parse(R"({"title":"Other","location":{"level":-1}})");

// The whole message is compared, so the path to the faulty field is part of what is promised, and
// a change of wording has to be made here too.
TEST(DataCheckTest, FaultsWithoutALosslessRepairRefuseTheDocument) {
  struct Case {
    std::vector<Change> changes;
    std::string error;
  };
  // A fault is refused when a repair would have to guess. Slots 1 and 2 both holding a hero leaves
  // no single game to select, whereas one filled slot is repaired in the next test. The last case
  // needs two changes: room 9 does not exist, and giving room 2 another type takes away the
  // arrival room that would have been the way out.
  const Case cases[] = {
      {{{"/dungeons/0/heroes", Json::array()}}, "no slot holds a hero: the document holds no game"},
      {{{"/dungeons/0/heroes", Json::array()}, {"/dungeons/1/heroes", Json::array({TOWN_HERO})},
        {"/dungeons/2/heroes", Json::array({TOWN_HERO})}},
       "selectedSlot: slot 0 holds no hero and slots 1 and 2 both do"},
      {{{ROOMS + "/1/coordinate/x", 64}}, "dungeons[0].levels[0].rooms[1].coordinate: (64, 4) is off the grid (0..63)"},
      {{{ROOMS + "/0/coordinate/y", -1}}, "dungeons[0].levels[0].rooms[0].coordinate: (3, -1) is off the grid (0..63)"},
      {{{ROOMS + "/2/coordinate", Json::parse(R"({"x":3,"y":4})")}},
       "dungeons[0].levels[0].rooms[2].coordinate: another room already lies at (3, 4)"},
      {{{ROOMS + "/0/connections/0/coordinate/y", 5}},
       "dungeons[0].levels[0].rooms[0].connections[0].coordinate: (4, 5) is not the neighbour of (3, 4) in that "
       "direction"},
      {{{ROOMS + "/1/connections/0", Json::parse(R"({"coordinate":{"x":4,"y":3},"direction":2})")}},
       "dungeons[0].levels[0].rooms[1].connections[0]: no room at (4, 3)"},
      {{{ROOMS + "/2/connections", Json::array()}},
       "dungeons[0].levels[0].rooms[1].connections[0]: room 2 has no connection back"},
      {{{ROOMS + "/1/connections/-", Json::parse(R"({"coordinate":{"x":4,"y":5},"direction":0})")}},
       "dungeons[0].levels[0].rooms[1].connections[2].direction: a second connection in the same direction"},
      // A hero in a missing room arrives in the arrival room; with none there is no place for the hero.
      {{{HERO + "/location/id", 9}, {ROOMS + "/2/type", 0}},
       "dungeons[0].heroes[0].location: no room 9 on floor 0 and floor 0 has no arrival room"},
  };
  for (const Case& c : cases) {
    const LoadResult<Data> result = LoadChanged(c.changes);
    EXPECT_FALSE(result.ok()) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

// Each case expects one exact note and then looks at the loaded tree, since a note alone would not
// show that the repair was made.
TEST(DataCheckTest, ObviousFaultsAreRepairedAndNoted) {
  using Check = std::function<void(const Data&)>;
  struct Case {
    std::vector<Change> changes;
    std::string repair;
    Check check;
  };
  // The return type is spelled out so that the lambda hands out a reference into `data` and not a
  // copy. The checks below capture it by reference, so it has to be declared before the table and
  // live as long.
  const auto hero = [](const Data& data) -> const Data::Hero& { return data.dungeon().hero(); };
  // The mask has one bit for each direction that has a connection. Room 1 at (4, 4) leads up to
  // (4, 5), bit 0, and left to (3, 4), bit 3, so 1 + 8 = 9 replaces the 15 that claims all four.
  const Case cases[] = {
      {{{HERO + "/location/id", 9}},
       "dungeons[0].heroes[0].location: no room 9 on floor 0; the hero arrives as on a first entry of the floor",
       [&](const Data& data) {
         EXPECT_EQ(hero(data).location.id, 2);  // the exit room: the first floor is entered from the town
         // This guards the dereference on the next line; inside a lambda it leaves the lambda
         // only, so the loop still goes on to the other cases.
         ASSERT_TRUE(hero(data).location.transition);
         EXPECT_EQ(hero(data).location.transition->level, Data::Hero::Location::TOWN);
       }},
      {{{HERO + "/location/level", 3}},
       "dungeons[0].heroes[0].location: floor 3 is not generated; the hero arrives as on a first entry of the floor",
       [&](const Data& data) { EXPECT_EQ(hero(data).location.transition->level, 2); }},
      {{{HERO + "/location/position/x", 1e7}},
       "dungeons[0].heroes[0].location: absurd position; the hero arrives as on a first entry of the floor",
       [&](const Data& data) { EXPECT_TRUE(hero(data).location.transition.has_value()); }},
      {{{HERO + "/location/level", -1}, {HERO + "/location/position/z", -2e5}},
       "dungeons[0].heroes[0].location.position: absurd in the town; the hero arrives as from the first floor",
       [&](const Data& data) {
         // The town has no rooms to arrive in, so the position is cleared and the transition names
         // floor 0 as the place the hero comes from.
         EXPECT_EQ(hero(data).location.position, glm::vec3(0.0f));
         EXPECT_EQ(hero(data).location.transition->level, 0);
       }},
      {{{HERO + "/equipments", Json::parse(R"([{"slot":0,"item":0},{"slot":1,"item":1},{"slot":2,"item":23}])")}},
       "dungeons[0].heroes[0].equipments[1]: {slot 1, item 1} wears a free backpack cell; dropped",
       [&](const Data& data) { EXPECT_EQ(hero(data).equipments.size(), 2u); }},
      {{{HERO + "/equipments", Json::parse(R"([{"slot":0,"item":0},{"slot":0,"item":23}])")}},
       "dungeons[0].heroes[0].equipments[1]: {slot 0, item 23} repeats an equipment slot; dropped",
       [&](const Data& data) {
         // The earlier entry wins: slot 0 keeps item 0, and item 23 stays unworn.
         EXPECT_EQ(hero(data).GetEquipmentSlot(0), 0);
         EXPECT_FALSE(hero(data).IsEquipped(23));
       }},
      {{{HERO + "/equipments", Json::parse(R"([{"slot":0,"item":0},{"slot":2,"item":0}])")}},
       "dungeons[0].heroes[0].equipments[1]: {slot 2, item 0} wears a piece already worn; dropped",
       [&](const Data& data) { EXPECT_EQ(hero(data).equipments.size(), 1u); }},
      {{{"/dungeons/0/town/portal/room", 9}},
       "dungeons[0].town.portal: no room 9 on floor 0; the portal is switched off",
       [](const Data& data) { EXPECT_FALSE(data.dungeon().town.portal.active); }},
      {{{"/dungeons/0/town/portal/level", 4}},
       "dungeons[0].town.portal: floor 4 is not generated; the portal is switched off",
       [](const Data& data) { EXPECT_EQ(data.dungeon().town.portal.level, 4); }},
      {{{ROOMS + "/1/mask", 15}},
       "dungeons[0].levels[0].rooms[1].mask: 15 disagrees with the connections; set to 9",
       [](const Data& data) { EXPECT_EQ(data.dungeon().levels[0]->rooms[1].mask, 9); }},
      {{{HERO + "/progress/maxDungeonLevel", 20}},
       "dungeons[0].heroes[0].progress.maxDungeonLevel: 20 outside 0..14; set to 14",
       [&](const Data& data) { EXPECT_EQ(hero(data).progress.maxDungeonLevel, 14); }},
      {{{"/dungeons/1/heroIndex", 3}}, "dungeons[1].heroIndex: 3 designates no hero of an empty list; set to 0",
       [](const Data& data) { EXPECT_EQ(data.dungeons[1].heroIndex, 0); }},
      {{{"/selectedSlot", 1}}, "selectedSlot: slot 1 holds no hero; slot 0 is selected",
       [](const Data& data) { EXPECT_EQ(data.selectedSlot, 0); }},
      {{{"/dungeons/2/heroes", Json::array({TOWN_HERO})}, {"/dungeons/0/heroes", Json::array()}},
       "selectedSlot: slot 0 holds no hero; the game of slot 2 is moved to slot 0 and selected",
       [&](const Data& data) {
         // The hero found through the selected slot is now the one from slot 2, and slot 2 is left
         // without a hero, so the game is moved and not copied.
         EXPECT_EQ(hero(data).title, "Other");
         EXPECT_TRUE(data.dungeons[2].heroes.empty());
         EXPECT_EQ(data.dungeons[2].levels[0]->rooms.size(), 3u);  // the rest of slot 0 is kept
       }},
  };
  for (const Case& c : cases) {
    const LoadResult<Data> result = LoadChanged(c.changes);
    ASSERT_TRUE(result.ok()) << c.repair << "\n" << result.error;
    // Exactly one note is required, which also makes index 0 valid below. A second note would mean
    // that the changed field upset another check as well.
    ASSERT_EQ(result.repairs.size(), 1u) << c.repair;
    EXPECT_EQ(result.repairs[0], c.repair);
    c.check(*result.value);
  }
}

// The null value removes the id. No repair is noted, because a missing id has a defined meaning,
// the room's index; the second load shows that the id filled in survives the save.
TEST(DataCheckTest, ARoomWithoutAnIdIsItsIndexAndIsSavedSo) {
  const LoadResult<Data> result = LoadChanged({{ROOMS + "/2/id", nullptr}});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.repairs.empty());
  EXPECT_EQ(result.value->dungeon().levels[0]->rooms[2].id, 2);
  const LoadResult<Data> again = Data::Load(result.value->Save());
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_TRUE(*again.value == *result.value);
}

}  // namespace
}  // namespace lf

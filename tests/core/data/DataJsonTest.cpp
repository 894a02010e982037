// The save document's text: its exact layout, round trips, and how damaged documents are refused.
#include "core/data/Data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace lf {
namespace {

// These tests pin the save document from both sides: the exact bytes Data::Save writes, and the
// exact records or error line Data::Load gives back. Their input is a fixture file, a tree built
// in code or a short literal document, which some tests then damage, cut short or garble. The
// helpers at the top read, compact and load that input, so a broken fixture makes several tests
// fail together. The last test checks scenario records, which have their own Save and Load, in the
// same way.
std::string ReadFixture(const std::string& name) {
  // Binary mode hands the bytes over unchanged, where text mode may translate line ends on some
  // platforms.
  std::ifstream file(std::string(LF_DATA_FIXTURES) + "/" + name, std::ios::binary);
  // An EXPECT, because gtest's ASSERT macros need a function returning void. After a failure the
  // function goes on and returns an empty text.
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The fixture is laid out for reading; the writer's compact form drops the whitespace between tokens.
std::string Compact(const std::string& text) {
  std::string result;
  // Whitespace may be dropped only outside strings, so the loop tracks whether it is inside one
  // and whether the previous character was an escaping backslash. In "a\" b" the quote after the
  // backslash does not end the string, and the space after it is kept.
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      result += c;
      // An escape covers exactly one character. In "a\\" the second backslash clears the flag, so
      // the quote that follows closes the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
      result += c;
    } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
      result += c;
    }
  }
  return result;
}

Data LoadOrFail(const std::string& text) {
  LoadResult<Data> result = Data::Load(text);
  // gtest evaluates the streamed message only when the check fails, which is why the next line may
  // call front(): it runs only when there is a repair to show.
  EXPECT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.repairs.empty()) << result.repairs.front();
  // A failed load is already reported, and the caller goes on with a default tree instead of
  // dereferencing an empty result.
  return result.ok() ? std::move(*result.value) : Data();
}

// A tree with every place filled, so that a load gives back exactly the same records.
Data PopulatedTree() {
  Data data;
  Data::Hero hero;
  hero.money = 99;
  hero.exp = 1234;
  // Neither 1/3 nor 0.1 has an exact binary form, so these two show whether the written decimals
  // lead back to the same float.
  hero.injury = 1.0f / 3.0f;
  hero.energy = 0.1f;
  hero.isDefeated = true;
  // Mixes a two-byte UTF-8 letter, quotes, a backslash, a slash and control characters, to take
  // the string through the writer's escaping and back.
  hero.title = "Ёж \"quoted\" \\ / \n\t end";
  hero.skin = {1, 2, 3, 4, 5};
  hero.baseStats = {1, 2, 3};
  hero.bonusStats = {4, 5, 6};
  hero.location.id = 2;
  hero.location.level = 3;
  hero.location.position = glm::vec3(1e-7f, -12345.678f, 3.14159265f);
  hero.location.rotation = glm::quat(0.5f, -0.5f, 0.5f, -0.5f);
  hero.progress.maxDungeonLevel = 14;
  // The remainders vary the cells independently. Cell 10 is named "Item10", has condition 0.05 *
  // 10, is recent and carries stats text; cell 15 carries stats too but has no name and is not
  // recent.
  for (int i = 0; i < Data::Hero::INVENTORY_CAPACITY; ++i) {
    hero.inventory.items[static_cast<std::size_t>(i)] =
        Data::Item{i % 3 == 0 ? "" : "Item" + std::to_string(i), 0.05f * static_cast<float>(i), i % 2 == 0,
                   i % 5 == 0 ? Data::Stats{i, 1, 2}.Save() : ""};
  }
  hero.Equip(1, 0);
  // Both numbers are the highest the reader accepts: cell 23 of 24 and slot 15.
  hero.Equip(23, 15);
  hero.effects = {{1, R"({"time":1.5})"}, {3, ""}};
  data.StartGame(hero, 0, Data::Dungeon::LEVELS_COUNT);
  Data::Dungeon& dungeon = data.dungeon();
  dungeon.town.scenario = R"({"items":[]})";
  dungeon.town.portal.Enable(7, 1, glm::vec3(0.7f, 0.0f, -0.3f));
  dungeon.AddQuest("caves").progress = 0.75f;
  dungeon.AddQuest("temple").rewarded = true;
  for (int floor = 0; floor < Data::Dungeon::LEVELS_COUNT; ++floor) {
    Data::Level level;
    // A row of rooms, each connected to its neighbours on the left and the right.
    const int rooms = floor % 4;
    for (int id = 0; id < rooms; ++id) {
      Data::Room room(id, {id, floor});
      room.type = static_cast<Data::Room::Type>(id % 6);
      room.visited = id % 2 == 1;
      // Room 0 gets scenario -1, the lowest value the reader accepts.
      room.cache = Data::Room::Cache{"", id - 1, id == 0 ? "" : R"({"completed":true})"};
      if (id + 1 < rooms) room.connections.push_back({{id + 1, floor}, Direction::Right});
      if (id > 0) room.connections.push_back({{id - 1, floor}, Direction::Left});
      // The mask has one bit per direction that has a connection. Left is 3 and sets bit 8; four
      // directions together stay within the reader's limit of 15.
      for (const Data::Room::Connection& connection : room.connections) {
        room.mask |= 1 << static_cast<int>(connection.direction);
      }
      level.rooms.push_back(room);
    }
    dungeon.AddLevel(level, floor);
  }
  dungeon.statistic = {1, 2, 3, 4};
  // A float cannot hold all these digits; the nearest one is 98765.4296875. The round trip has to
  // preserve that float, not the literal.
  dungeon.time = 98765.4321f;
  dungeon.stage = Data::Dungeon::Stage::Completed;
  // The unused slots still have missing floors, which a load returns as empty levels. Filling them
  // in here is needed for the whole trees to compare equal.
  for (Data::Dungeon& game : data.dungeons) {
    for (auto& level : game.levels) {
      if (!level) level = Data::Level();
    }
  }
  return data;
}

TEST(DataJsonTest, TheDocumentLoadsAndIsWrittenBackByteForByte) {
  const std::string fixture = ReadFixture("SaveDocument.json");
  const Data data = LoadOrFail(fixture);
  // The comparison covers key order, number format and escaping at once, since any difference
  // shows up in the bytes.
  EXPECT_EQ(data.Save(), Compact(fixture));

  // A few values that are easy to get subtly wrong.
  const Data::Hero& hero = data.dungeon().hero();
  EXPECT_EQ(hero.title, "Вера \"the Bold\"");
  EXPECT_EQ(hero.injury, 0.3f);
  // The last cell of the inventory, so the array has been read to its end.
  EXPECT_EQ(hero.inventory.items[23]->condition, 0.1f);
  EXPECT_EQ(hero.inventory.items[0]->data, R"({"strength":2,"dexterity":0,"vitality":1})");
  // The glm constructor takes w first, so this is w 0.8 and y 0.6; the document names each
  // component.
  EXPECT_EQ(hero.location.rotation, glm::quat(0.8f, 0.0f, 0.6f, 0.0f));
  EXPECT_EQ(hero.GetEquipmentSlot(23), 2);
  // The lookup gives a pointer, and the ASSERT after it ends the test before a null one is
  // dereferenced.
  const Data::Room* boss = data.dungeon().levels[0]->GetRoomByType(Data::Room::Type::Boss);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->cache->scenario, -1);
  EXPECT_EQ(boss->GetConnectedRoomCoordinate(Direction::Left), (Data::Room::Coordinate{3, 4}));
}

// Spells out the text of an untouched tree: three identical dungeons of 15 empty floors each, with
// no heroes or quests. A new field, a changed default or a zero written as 0 rather than 0.0 makes
// it fail.
TEST(DataJsonTest, ANewTreeIsWrittenWithFullArraysOfDefaultRecords) {
  const std::string text = Data().Save();
  const std::string emptyLevel = R"({"rooms":[]})";
  const std::string defaultDungeon =
      R"({"town":{"scenario":"","portal":{"active":false,"level":0,"room":0,"position":{"x":0.0,"y":0.0,"z":0.0}}},)"
      R"("heroIndex":0,"heroes":[],"quests":[],"levels":[)" +
      [&] {
        std::string levels;
        // A comma goes before each floor but the first, giving 15 records and 14 commas.
        for (int i = 0; i < 15; ++i) levels += (i ? "," : "") + emptyLevel;
        return levels;
      }() +
      R"(],"statistic":{"kills":0,"chests":0,"rooms":0,"traps":0},"time":0.0,"stage":0})";
  EXPECT_EQ(text, R"({"dungeons":[)" + defaultDungeon + "," + defaultDungeon + "," + defaultDungeon +
                      R"(],"selectedSlot":0})");
}

TEST(DataJsonTest, PlacesHoldingNothingAreWrittenAsDefaultRecordsAndReadBackAsSuch) {
  Data data;
  Data::Hero hero;
  // Only cell 0 is filled; the others stay empty optionals until the save turns them into default
  // records.
  hero.inventory.items[0] = Data::Item{"Sword", 0.5f, false, ""};
  hero.location.MoveToTown();  // in memory only
  data.StartGame(hero, 0, 15);
  Data::Level level;
  level.rooms.emplace_back(0, Data::Room::Coordinate{2, 2});  // no cache yet
  data.dungeon().AddLevel(level, 3);

  const std::string text = data.Save();
  // MoveToTown leaves a transition in memory, and the key must appear nowhere in the text.
  EXPECT_EQ(text.find("transition"), std::string::npos);
  EXPECT_NE(text.find(R"("cache":{"name":"","scenario":0,"data":""})"), std::string::npos);
  EXPECT_NE(text.find(R"({"name":"","condition":0.0,"recent":false,"data":""})"), std::string::npos);

  Data loaded = LoadOrFail(text);
  Data::Dungeon& dungeon = loaded.dungeon();
  EXPECT_FALSE(dungeon.hero().location.transition.has_value());
  EXPECT_EQ(dungeon.hero().location.level, Data::Hero::Location::TOWN);
  // ASSERT rather than EXPECT, since the checks further down use these optionals as filled.
  for (const auto& cell : dungeon.hero().inventory.items) ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(dungeon.hero().inventory.items[1], Data::Item());
  for (const auto& place : dungeon.levels) ASSERT_TRUE(place.has_value());
  EXPECT_TRUE(dungeon.levels[0]->empty());
  EXPECT_EQ(dungeon.levels[3]->rooms[0].cache, Data::Room::Cache());
  // "Nothing" has become a default record in memory, yet a second save gives the same text, so
  // repeated saving and loading does not drift.
  EXPECT_EQ(loaded.Save(), text);
  // Cell 0 holds the sword, so the axe must land in cell 1. This shows that a cell with a default
  // record still counts as free, although its optional is no longer empty.
  EXPECT_EQ(dungeon.hero().inventory.AddItem("Axe", 0.0f, "", false), 1);
}

TEST(DataJsonTest, APopulatedTreeRoundTripsExactly) {
  const Data data = PopulatedTree();
  const std::string text = data.Save();
  const Data loaded = LoadOrFail(text);
  // Compares the trees in memory. Together with the comparison of the two texts below, it catches
  // a field that is lost on writing as well as one that is misread.
  EXPECT_TRUE(loaded == data);
  EXPECT_EQ(loaded.dungeon().hero().injury, 1.0f / 3.0f);  // bit for bit
  EXPECT_EQ(loaded.dungeon().time, 98765.4321f);
  EXPECT_EQ(loaded.Save(), text);
}

TEST(DataJsonTest, ASaveCacheNeverChangesTheBytes) {
  Data data = PopulatedTree();
  Data::SaveCache cache;
  // Saves once with the cache and once without, and expects equal texts. The same cache lives
  // through all the steps, so each one starts from what the previous save left in it, and the
  // order of the steps matters.
  const auto same = [&](const char* step) { EXPECT_EQ(data.Save(&cache), data.Save()) << step; };
  same("first save");
  // Nothing has changed since the save before, so this is the case in which the cache can be
  // reused in full.
  same("unchanged");
  data.dungeon().town.scenario = R"({"items":[{"name":"Apple"}]})";
  // The new text needs escaping, and the byte 0xFF never occurs in valid UTF-8; both ways of
  // saving have to treat it alike. Floor 3 has three rooms, so room 1 exists.
  data.dungeon().levels[3]->rooms[1].cache->data = "\"quoted\" \xff";
  same("two nested texts changed");
  data.dungeon().levels[3]->rooms[0].visited = !data.dungeon().levels[3]->rooms[0].visited;
  data.dungeon().levels[7]->rooms[2].connections.clear();
  same("two rooms changed");
  data.dungeon().levels[1].reset();  // the nested texts after it move up one place
  same("a floor removed");
  // Floor 1 now has the same content as floor 2, so equal records stand at two places.
  data.dungeon().levels[1] = data.dungeon().levels[2];
  same("a floor added");
  // Copies the whole populated dungeon, which puts identical content into two slots.
  data.dungeons[1] = data.dungeons[0];
  same("another slot filled");
  data.dungeons[1] = Data::Dungeon();
  same("that slot emptied");
}

TEST(DataJsonTest, MissingFieldsReadAsDefaultsAndUnknownKeysAreListed) {
  // What a load gives for a nearly empty document: every floor present without rooms, and one hero
  // with every cell holding a default item, not an empty optional.
  Data expected;
  for (Data::Dungeon& game : expected.dungeons) {
    for (auto& level : game.levels) level = Data::Level();
  }
  expected.dungeons[0].heroes.emplace_back();
  for (auto& cell : expected.dungeons[0].heroes[0].inventory.items) cell = Data::Item();
  expected.dungeons[0].heroes[0].location.level = Data::Hero::Location::TOWN;
  // The two empty records are needed because a stored array of dungeons must have exactly three
  // entries; only the fields inside a record may be left out.
  const LoadResult<Data> minimal = Data::Load(R"({"dungeons":[{"heroes":[{"location":{"level":-1}}]},{},{}]})");
  ASSERT_TRUE(minimal.ok()) << minimal.error;
  EXPECT_TRUE(*minimal.value == expected);
  EXPECT_TRUE(minimal.unknownKeys.empty());

  const LoadResult<Data> future = Data::Load(
      R"({"dungeons":[{"heroes":[{"pet":"cat","location":{"level":-1,"position":{"w":1}}}]},{"future":[1,2]},{}],"version":7})");
  ASSERT_TRUE(future.ok()) << future.error;
  // The same expected tree as before, so unknown keys are listed but change nothing in the
  // records.
  EXPECT_TRUE(*future.value == expected);
  // An object's own unknown keys come before those of its children: "version" is first although it
  // stands last in the text. `w` is unknown here because a position has only x, y and z.
  EXPECT_EQ(future.unknownKeys, (std::vector<std::string>{"version", "dungeons[0].heroes[0].pet",
                                                          "dungeons[0].heroes[0].location.position.w",
                                                          "dungeons[1].future"}));

  const LoadResult<Data> partial = Data::Load(
      R"({"dungeons":[{"heroes":[{"title":"Kit","inventory":{},"location":{"level":-1,"position":{"x":2.0}}}]},{},{}]})");
  ASSERT_TRUE(partial.ok()) << partial.error;
  EXPECT_TRUE(partial.repairs.empty());
  const Data::Hero& hero = partial.value->dungeon().hero();
  EXPECT_EQ(hero.title, "Kit");
  // An inventory without "items" still gets all its cells.
  EXPECT_EQ(hero.inventory.items.size(), 24u);
  EXPECT_EQ(hero.location.position, glm::vec3(2.0f, 0.0f, 0.0f));
  // The missing rotation reads as the identity, whose w is 1, and not as four zeros.
  EXPECT_EQ(hero.location.rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Replaces the value at `pointer` in the fixture document (or removes it when `value` is nothing).
std::string Damaged(const std::string& pointer, const std::optional<Json>& value) {
  Json document = Json::parse(ReadFixture("SaveDocument.json"));
  const Json::json_pointer at(pointer);
  // A JSON null is a value like any other here: it takes the place of the old one, and only an
  // empty optional removes the entry. An empty pointer stands for the root and replaces the whole
  // document.
  if (value) {
    document[at] = *value;
  } else {
    // Erasing works through the parent, with the pointer's last part as the key.
    document[at.parent_pointer()].erase(at.back());
  }
  return document.dump();
}

TEST(DataJsonTest, DamagedDocumentsAreRefusedWithThePathOfTheFault) {
  const std::string hero = "/dungeons/0/heroes/0";
  const std::string room = "/dungeons/0/levels/0/rooms/1";
  struct Case {
    // A JSON Pointer into the fixture, with slashes; `error` has the reader's own notation for the
    // same place, with dots and brackets.
    std::string pointer;
    Json value;
    std::string error;
  };
  // Each case damages one place, and many use the first value past a limit, such as 15 for 0..14.
  // Among the numbers, 1e10 is whole but too large for an int, while 1e39 and 1e300 are finite
  // doubles beyond the largest float, about 3.4e38. A nullptr puts null in the place of dungeon 1,
  // so the array keeps its three entries and the message is about the entry, not the count.
  const Case cases[] = {
      {"", Json::array(), "expected an object at the root"},
      {"/dungeons", Json::object(), "dungeons: expected an array"},
      {"/dungeons", Json::array({Json::object(), Json::object()}), "dungeons: expected 3 dungeons, found 2"},
      {"/dungeons/1", nullptr, "dungeons[1]: expected an object"},
      {"/selectedSlot", 3, "selectedSlot: value 3 outside 0..2"},
      {"/selectedSlot", -1, "selectedSlot: value -1 outside 0..2"},
      {"/dungeons/0/town", Json::array(), "dungeons[0].town: expected an object"},
      {"/dungeons/0/town/scenario", Json::object(), "dungeons[0].town.scenario: expected a string"},
      {"/dungeons/0/town/portal/level", 15, "dungeons[0].town.portal.level: value 15 outside 0..14"},
      {"/dungeons/0/town/portal/position/y", "up", "dungeons[0].town.portal.position.y: expected a number"},
      {"/dungeons/0/heroIndex", 1, "dungeons[0].heroIndex: no hero 1 among 1 heroes"},
      {"/dungeons/0/heroIndex", -1, "dungeons[0].heroIndex: no hero -1 among 1 heroes"},
      {"/dungeons/0/heroes/0", nullptr, "dungeons[0].heroes[0]: expected an object"},
      {hero + "/money", "1250", "dungeons[0].heroes[0].money: expected a number"},
      {hero + "/money", 1.5, "dungeons[0].heroes[0].money: expected an integer"},
      {hero + "/money", 1e10, "dungeons[0].heroes[0].money: integer out of range"},
      {hero + "/injury", 1e300, "dungeons[0].heroes[0].injury: expected a finite number"},
      {hero + "/isDefeated", 0, "dungeons[0].heroes[0].isDefeated: expected true or false"},
      {hero + "/title", 5, "dungeons[0].heroes[0].title: expected a string"},
      {hero + "/skin/hairColor", -1, "dungeons[0].heroes[0].skin.hairColor: value -1 below 0"},
      {hero + "/location/level", 15, "dungeons[0].heroes[0].location.level: value 15 outside -1..14"},
      {hero + "/location/level", -2, "dungeons[0].heroes[0].location.level: value -2 outside -1..14"},
      {hero + "/location/id", -1, "dungeons[0].heroes[0].location.id: value -1 below 0"},
      {hero + "/location/rotation/w", Json::array(), "dungeons[0].heroes[0].location.rotation.w: expected a number"},
      {hero + "/inventory/items", Json::array({Json::object(), Json::object(), Json::object()}),
       "dungeons[0].heroes[0].inventory.items: expected 24 cells, found 3"},
      {hero + "/inventory/items/5", "Sword", "dungeons[0].heroes[0].inventory.items[5]: expected an object"},
      {hero + "/inventory/items/2/condition", 1e39,
       "dungeons[0].heroes[0].inventory.items[2].condition: expected a finite number"},
      {hero + "/equipments/1/slot", 16, "dungeons[0].heroes[0].equipments[1].slot: value 16 outside 0..15"},
      {hero + "/equipments/0/item", 24, "dungeons[0].heroes[0].equipments[0].item: value 24 outside 0..23"},
      {hero + "/equipments/0/item", -1, "dungeons[0].heroes[0].equipments[0].item: value -1 outside 0..23"},
      {hero + "/effects/0/type", 4, "dungeons[0].heroes[0].effects[0].type: value 4 outside 0..3"},
      {hero + "/effects", "none", "dungeons[0].heroes[0].effects: expected an array"},
      {"/dungeons/0/quests/1/rewarded", "yes", "dungeons[0].quests[1].rewarded: expected true or false"},
      {"/dungeons/0/levels", Json::array(), "dungeons[0].levels: expected 15 levels, found 0"},
      {"/dungeons/2/levels/14", 0, "dungeons[2].levels[14]: expected an object"},
      {"/dungeons/0/levels/0/rooms", Json::object(), "dungeons[0].levels[0].rooms: expected an array"},
      {room + "/id", 0, "dungeons[0].levels[0].rooms[1].id: expected 1 (the room's index), found 0"},
      {room + "/mask", 16, "dungeons[0].levels[0].rooms[1].mask: value 16 outside 0..15"},
      {room + "/type", 6, "dungeons[0].levels[0].rooms[1].type: value 6 outside 0..5"},
      {room + "/type", -1, "dungeons[0].levels[0].rooms[1].type: value -1 outside 0..5"},
      {room + "/cache/scenario", -2, "dungeons[0].levels[0].rooms[1].cache.scenario: value -2 below -1"},
      {room + "/cache/data", Json::object(), "dungeons[0].levels[0].rooms[1].cache.data: expected a string"},
      {room + "/coordinate/x", 2.5, "dungeons[0].levels[0].rooms[1].coordinate.x: expected an integer"},
      {room + "/connections/1/direction", 4,
       "dungeons[0].levels[0].rooms[1].connections[1].direction: value 4 outside 0..3"},
      {"/dungeons/0/statistic/kills", true, "dungeons[0].statistic.kills: expected a number"},
      {"/dungeons/0/time", "long", "dungeons[0].time: expected a number"},
      {"/dungeons/0/stage", 3, "dungeons[0].stage: value 3 outside 0..2"},
  };
  // Only EXPECT is used in the loop, so one failing case does not hide the ones after it.
  for (const Case& c : cases) {
    const LoadResult<Data> result = Data::Load(Damaged(c.pointer, c.value));
    EXPECT_FALSE(result.ok()) << c.pointer;
    EXPECT_EQ(result.error, c.error) << c.pointer;
  }
}

TEST(DataJsonTest, TextThatIsNotAJsonDocumentGivesTheParsersMessage) {
  const std::string fixture = ReadFixture("SaveDocument.json");
  struct Case {
    std::string text;
    std::string errorPart;
  };
  // Only part of the message is compared. The samples are an empty text, one cut in half, a stray
  // bracket, text after the root object, NaN, which JSON does not have, and bytes that are not
  // UTF-8. 1e999 is well-formed JSON but too large for a double, hence its different message.
  const Case cases[] = {
      {"", "parse error"},
      {fixture.substr(0, fixture.size() / 2), "parse error"},
      {"{\"dungeons\": [}", "parse error"},
      {"{\"selectedSlot\": 0} trailing", "parse error"},
      {R"({"dungeons":[{"time":1e999},{},{}]})", "number overflow"},
      {R"({"selectedSlot":NaN})", "parse error"},
      {"\xff\xfe{}", "parse error"},
  };
  for (const Case& c : cases) {
    const LoadResult<Data> result = Data::Load(c.text);
    // Shows at most 40 characters, as one sample is half the fixture.
    EXPECT_FALSE(result.ok()) << c.text.substr(0, 40);
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
  }
}

TEST(DataJsonTest, HugeIntegersAndDeepNestingAreRefusedWithoutHarm) {
  // The first number does not fit 64 bits; the second is the lowest 64-bit integer and still far
  // outside an int. Both must give the same message and not wrap round into the range 0..2.
  EXPECT_EQ(Data::Load(R"({"selectedSlot":123456789012345678901234567890})").error,
            "selectedSlot: integer out of range");
  EXPECT_EQ(Data::Load(R"({"selectedSlot":-9223372036854775808})").error, "selectedSlot: integer out of range");
  // Well-formed JSON nested 100000 deep, which could exhaust the call stack if the reader recursed
  // once per bracket. The expected message is the one for a root that is an array.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(Data::Load(deep).error, "expected an object at the root");
  // The same nesting where a dungeon record belongs, so it has to be stepped over before the fault
  // in entry 0 is reported.
  const std::string deepField = R"({"dungeons":[)" + deep + R"(,{},{}]})";
  EXPECT_EQ(Data::Load(deepField).error, "dungeons[0]: expected an object");
  EXPECT_FALSE(Data::Load(std::string(100000, '[')).ok());
}

TEST(DataJsonTest, EveryPrefixOfADocumentIsRefusedAndNothingCrashes) {
  const std::string text = LoadOrFail(ReadFixture("SaveDocument.json")).Save();
  // Tries lengths 0, 3, 6 and so on. The compact text ends with the brace that closes the root, so
  // no shorter piece of it is a whole document.
  for (std::size_t length = 0; length < text.size(); length += 3) {
    // The view ends in the middle of a larger buffer with no terminator there, so the reader has
    // to go by the view's length.
    const LoadResult<Data> result = Data::Load(std::string_view(text).substr(0, length));
    EXPECT_FALSE(result.ok()) << length;
    EXPECT_FALSE(result.error.empty()) << length;
  }
  EXPECT_TRUE(Data::Load(text).ok());
}

TEST(DataJsonTest, GarbledDocumentsNeverCrashTheReader) {
  const std::string text = LoadOrFail(ReadFixture("SaveDocument.json")).Save();
  // The seed is fixed, and the C++ standard defines the numbers mt19937 yields, so a failing round
  // can be repeated. Taking remainders keeps that property, which the standard distributions do
  // not promise across libraries.
  std::mt19937 random(12345);
  // Mostly characters that mean something in JSON, so that many changes get past the first checks
  // of the parser.
  const std::string alphabet = "{}[]\":,0123456789-.eE truefalsnul\\";
  for (int round = 0; round < 300; ++round) {
    std::string garbled = text;
    // One to four changes per round; two of them may hit the same place.
    for (int change = 0; change < 1 + round % 4; ++change) {
      const std::size_t at = random() % garbled.size();
      garbled[at] = alphabet[random() % alphabet.size()];
    }
    const LoadResult<Data> result = Data::Load(garbled);
    // A garbled text may still be a valid document, for instance when one digit replaced another.
    // So the check asks only that a result has an error text exactly when it failed.
    EXPECT_EQ(result.ok(), result.error.empty());
  }
}

// A scenario record as the room scenarios define them.
struct TestScenarioData : Data::Scenario {
  std::vector<Element> items;
  bool completed = false;

 protected:
  void WriteFields(Json& object) const override {
    // The order of the assignments is the order of the keys in the text, as in the save document
    // itself.
    object["items"] = ToJson(items);
    object["completed"] = completed;
  }
  void ReadFields(const JsonReader& object) override {
    items = ReadElements(object, "items");
    completed = object.Bool("completed");
  }
};

TEST(DataJsonTest, ScenarioRecordsWriteAndReadAllTheirFields) {
  TestScenarioData record;
  // The quaternion is given as w, x, y, z, so the 1 is y; the text lists x, y, z, w and shows it
  // second.
  record.items.push_back({"Torch", 0.25f, R"({"strength":1})", glm::vec3(1.0f, 0.0f, -2.5f),
                          glm::quat(0.0f, 0.0f, 1.0f, 0.0f)});
  record.items.push_back({"Rat", 0.0f, "", glm::vec3(0.1f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  record.completed = true;
  // Saving through the base reference shows that Save reaches the derived WriteFields.
  const Data::Scenario& base = record;
  const std::string text = base.Save();
  EXPECT_EQ(text,
            R"({"items":[{"name":"Torch","value":0.25,"data":"{\"strength\":1}","position":{"x":1.0,"y":0.0,"z":-2.5},)"
            R"("rotation":{"x":0.0,"y":1.0,"z":0.0,"w":0.0}},{"name":"Rat","value":0.0,"data":"","position":)"
            R"({"x":0.1,"y":0.1,"z":0.1},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}],"completed":true})");

  const LoadResult<TestScenarioData> loaded = Data::Scenario::Load<TestScenarioData>(text);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.value->items, record.items);
  EXPECT_TRUE(loaded.value->completed);

  // The path starts at the scenario's own root, since the record is a document of its own.
  EXPECT_EQ(Data::Scenario::Load<TestScenarioData>(R"({"items":[{"value":"x"}]})").error,
            "items[0].value: expected a number");
  EXPECT_EQ(Data::Scenario::Load<TestScenarioData>("[]").error, "expected an object at the root");
  // An empty text is not a document and is refused, while "{}" below is one and loads with every
  // field at its default.
  EXPECT_FALSE(Data::Scenario::Load<TestScenarioData>("").ok());
  EXPECT_FALSE(Data::Scenario::Load<TestScenarioData>(R"({"items":[{"value":1e999}]})").ok());
  const LoadResult<TestScenarioData> empty = Data::Scenario::Load<TestScenarioData>("{}");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value->items.empty());
}

}  // namespace
}  // namespace lf

// The streaming writer and the tape reader against the former DOM writer and reader (the oracle):
// identical bytes for random trees, and the same verdict, tree and error path for random and
// damaged texts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/data/Data.h"
#include "core/data/DataCheck.h"
#include "core/data/DataJsonOracle.h"

namespace lf {
namespace {

// The expectation names a missing file as the cause, before the empty text leads to less telling
// failures in the callers.
std::string ReadFixture() {
  std::ifstream file(std::string(LF_DATA_FIXTURES) + "/SaveDocument.json", std::ios::binary);
  EXPECT_TRUE(file);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Random values that stress the text form: ints of any size, floats of any bits, strings with
// quotes, controls, Cyrillic and broken UTF-8.
class RandomTree {
 public:
  // The tree follows from the seed alone, so the seed printed on a failure is enough to build the
  // same tree again. Adding or moving a draw changes everything drawn after it.
  explicit RandomTree(unsigned seed) : random_(seed) {}

  Data Make() {
    Data data;
    for (Data::Dungeon& dungeon : data.dungeons) {
      // A skipped slot keeps its default values, so the writers are compared on untouched slots as
      // well.
      if (Chance(3)) continue;  // a slot never played
      dungeon.town.scenario = Text();
      dungeon.town.portal = {Chance(2), SmallInt(), SmallInt(), Vector()};
      dungeon.heroIndex = SmallInt();
      // Counting down draws the length once, here 0 to 2.
      for (int i = Below(3); i > 0; --i) dungeon.heroes.push_back(Hero());
      for (int i = Below(4); i > 0; --i) dungeon.quests.push_back({Text(), Float(), Chance(2)});
      for (std::optional<Data::Level>& level : dungeon.levels) {
        if (Chance(3)) continue;
        level.emplace();
        // The bound is drawn again before each room, so short floors are likelier than long ones:
        // the first room appears in 5 of 6 cases, the second then in 4 of 6, and after five rooms
        // the condition can no longer hold.
        for (int id = 0; id < Below(6); ++id) level->rooms.push_back(Room(id));
      }
      dungeon.statistic = {Int(), Int(), Int(), Int()};
      dungeon.time = Float();
      dungeon.stage = static_cast<Data::Dungeon::Stage>(SmallInt());
    }
    data.selectedSlot = SmallInt();
    return data;
  }

 private:
  // True once in `oneIn` draws on average, so Chance(3) skips about a third.
  bool Chance(int oneIn) { return random_() % static_cast<unsigned>(oneIn) == 0; }
  // Gives 0 to bound - 1; `bound` must be above zero, as it is the divisor.
  int Below(int bound) { return static_cast<int>(random_() % static_cast<unsigned>(bound)); }
  // One draw in four takes all 32 bits, negative numbers included; the others stay within 0 to 99.
  int Int() { return Chance(4) ? static_cast<int>(random_()) : Below(100); }
  // Mostly valid indices, sometimes just outside their ranges.
  int SmallInt() { return Chance(8) ? Below(40) - 20 : Below(3); }
  float Float() {
    // Eighths are exact in binary, such as 999 / 8 = 124.875, so half the values have short
    // decimal forms and the other half, made of raw bits, need the long ones.
    if (Chance(2)) return static_cast<float>(Below(1000)) / 8.0f;
    const std::uint32_t bits = random_();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;  // NaN and infinities included: both writers put 0.0
  }
  glm::vec3 Vector() { return {Float(), Float(), Float()}; }
  std::string Text() {
    // The pieces are joined at random, up to four of them, so a cut-off sequence such as e2 82 may
    // be followed by a quote or by another broken byte. The JSON piece checks that text which
    // looks like structure stays text.
    static const std::string pieces[] = {"",
                                         "a",
                                         "Вера",
                                         "\"",
                                         "\\",
                                         "\n",
                                         "\x01",
                                         "\x7f",
                                         "\xff",
                                         "\xe2\x82",
                                         R"({"items":[{"name":"Apple","value":0.5}]})",
                                         "\xF0\x9F\x98\x80",
                                         "/"};
    std::string text;
    for (int i = Below(5); i > 0; --i) text += pieces[random_() % std::size(pieces)];
    return text;
  }
  Data::Hero Hero() {
    Data::Hero hero;
    hero.money = Int();
    hero.exp = Int();
    hero.injury = Float();
    hero.energy = Float();
    hero.isDefeated = Chance(2);
    hero.title = Text();
    hero.skin = {SmallInt(), SmallInt(), SmallInt(), SmallInt(), SmallInt()};
    hero.baseStats = {Int(), Int(), Int()};
    hero.bonusStats = {Int(), Int(), Int()};
    hero.location.id = SmallInt();
    hero.location.level = SmallInt();
    hero.location.position = Vector();
    hero.location.rotation = glm::quat(Float(), Float(), Float(), Float());
    hero.progress.maxDungeonLevel = Int();
    for (std::optional<Data::Item>& cell : hero.inventory.items) {
      if (Chance(2)) cell = Data::Item{Text(), Float(), Chance(2), Text()};
    }
    for (int i = Below(3); i > 0; --i) hero.equipments.push_back({SmallInt(), SmallInt()});
    for (int i = Below(3); i > 0; --i) hero.effects.push_back({SmallInt(), Text()});
    return hero;
  }
  Data::Room Room(int id) {
    // About one room in ten gets an id that is not its index, so the checks across fields have
    // something to judge in random trees too.
    Data::Room room(Chance(10) ? id + 1 : id, {Int(), Int()});
    room.mask = SmallInt();
    room.type = static_cast<Data::Room::Type>(SmallInt());
    room.visited = Chance(2);
    if (!Chance(3)) room.cache = Data::Room::Cache{Text(), SmallInt() - 1, Text()};
    for (int i = Below(4); i > 0; --i) {
      room.connections.push_back({{Int(), Int()}, static_cast<Direction>(SmallInt())});
    }
    return room;
  }

  std::mt19937 random_;
};

// Both readers give the same verdict on `text`: the same tree, or the same error. A text that is
// not JSON gives each parser's own message, so there only the kind of the fault is compared.
void ExpectSameLoad(const std::string& text, const std::string& label) {
  // The oracle reads fields only; the checks across fields are the same code on both sides.
  LoadResult<Data> expected = oracle::Load(text);
  // The checks run on the oracle's tree only if its fields could be read. They may repair the tree
  // in place and add notes, or return a refusal, which then replaces the success, just as a load
  // reports it.
  if (expected.ok()) {
    if (std::optional<std::string> refusal = DataCheck::Run(*expected.value, expected.repairs)) {
      expected = LoadResult<Data>::Failure(*refusal);
    }
  }
  const LoadResult<Data> actual = Data::Load(text);
  // A difference here leaves this helper but not the test that called it, so the remaining texts
  // are still compared.
  ASSERT_EQ(actual.ok(), expected.ok()) << label << "\nexpected: " << expected.error << "\nactual: " << actual.error;
  if (expected.ok()) {
    EXPECT_TRUE(*actual.value == *expected.value) << label;
    EXPECT_EQ(actual.repairs, expected.repairs) << label;
    // Saving both trees again compares the two writers on repaired trees as well, not just on
    // freshly made ones.
    EXPECT_EQ(actual.value->Save(), oracle::Save(*expected.value)) << label;
  } else if (expected.error.rfind("[json.exception.", 0) == 0) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with that text.
    EXPECT_EQ(actual.error.rfind("parse error at line ", 0), 0u) << label << "\n" << actual.error;
    // A number too large to represent is a different fault from broken syntax, so both sides must
    // agree on whether it was one, even though their wording differs.
    EXPECT_EQ(actual.error.find("number overflow") != std::string::npos,
              expected.error.find("number overflow") != std::string::npos)
        << label;
  } else {
    EXPECT_EQ(actual.error, expected.error) << label;
  }
}

// The bytes are compared first, so the text read afterwards is known to be common to both writers.
// Random indices are often out of range, so many of these trees may be refused on loading; the
// helper then compares the refusals.
TEST(DataDifferentialTest, RandomTreesAreWrittenByteForByteAndReadBackAlike) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const Data data = RandomTree(seed).Make();
    const std::string text = data.Save();
    ASSERT_EQ(text, oracle::Save(data)) << "seed " << seed;
    ExpectSameLoad(text, "seed " + std::to_string(seed));
  }
  for (const Data::Stats stats : {Data::Stats{}, Data::Stats{1, -2, 2147483647}}) {
    EXPECT_EQ(stats.Save(), oracle::Save(stats));
  }
}

// Replaces one value of the fixture, chosen at random among all its values, by a value of another
// kind: the faults a damaged or hand-edited document has.
TEST(DataDifferentialTest, DocumentsWithAValueReplacedGetTheSameVerdictAndPath) {
  // The walk collects a pointer to every value, containers and the root included, so a change can
  // hit a single number or a whole subtree.
  const Json fixture = Json::parse(ReadFixture());
  std::vector<Json::json_pointer> pointers;
  std::vector<Json::json_pointer> pending = {Json::json_pointer()};
  while (!pending.empty()) {
    // This has to be a copy: a reference to the last element would dangle after the pop.
    const Json::json_pointer at = pending.back();
    pending.pop_back();
    pointers.push_back(at);
    const Json& value = fixture[at];
    if (value.is_object()) {
      for (const auto& member : value.items()) pending.push_back(at / member.key());
    } else if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) pending.push_back(at / i);
    }
  }
  // Several values sit just past a limit: 2147483648 is one above the largest 32-bit int, and 1e39
  // exceeds the largest float, about 3.4e38, while still fitting a double. Others are of the wrong
  // kind or are empty containers.
  const Json replacements[] = {nullptr,
                               true,
                               0,
                               -1,
                               1,
                               3,
                               15,
                               16,
                               24,
                               2147483648.0,
                               -2.5,
                               1e39,
                               1e300,
                               "text",
                               Json::object(),
                               Json::array(),
                               Json::array({Json::object()}),
                               Json::object({{"future", 1}})};
  std::mt19937 random(5);
  for (int round = 0; round < 1500; ++round) {
    Json document = fixture;
    // Even rounds make one change and odd rounds two.
    for (int change = 0; change < 1 + round % 2; ++change) {
      const Json::json_pointer& at = pointers[random() % pointers.size()];
      // The pointers were taken from the unchanged fixture, so the first change may have removed
      // or replaced the place the second one names.
      if (!document.contains(at)) continue;
      // About one change in six removes the value instead. The root has no parent to be removed
      // from, and an element of an array is left as it is, since removal goes by key.
      if (!at.empty() && random() % 6 == 0) {
        Json& parent = document[at.parent_pointer()];
        if (parent.is_object()) parent.erase(at.back());
        continue;
      }
      document[at] = replacements[random() % std::size(replacements)];
    }
    ExpectSameLoad(document.dump(), "round " + std::to_string(round));
  }
}

TEST(DataDifferentialTest, GarbledAndTruncatedTextsGetTheSameVerdict) {
  const std::string pretty = ReadFixture();
  // The compact form comes from the oracle, so a fault in the writer under test cannot alter the
  // input of this test.
  const std::string compact = oracle::Save(*oracle::Load(pretty).value);
  // The characters are those that JSON gives a meaning, the letters of true, false and null, and
  // two bytes that no valid text holds unescaped, so a single change often lands close to valid
  // syntax.
  const std::string alphabet = "{}[]\":,0123456789-.eE truefalsnul\\\x01\xff";
  std::mt19937 random(9);
  for (const std::string& text : {pretty, compact}) {
    for (int round = 0; round < 600; ++round) {
      std::string garbled = text;
      for (int change = 0; change < 1 + round % 3; ++change) {
        // The text loses at most one byte per change and three per round, so the size used as
        // divisor stays above zero for a whole document.
        const std::size_t at = random() % garbled.size();
        switch (random() % 3) {
          case 0:
            garbled[at] = alphabet[random() % alphabet.size()];
            break;
          case 1:
            garbled.erase(at, 1);
            break;
          default:
            garbled.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
        }
      }
      ExpectSameLoad(garbled, "garbled round " + std::to_string(round));
    }
    // The prefixes start with the empty text and grow by 1 to 97 bytes at a time, which cuts
    // inside strings, numbers and keywords without trying every length.
    for (std::size_t length = 0; length < text.size(); length += 1 + random() % 97) {
      ExpectSameLoad(text.substr(0, length), "prefix " + std::to_string(length));
    }
  }
}

TEST(DataDifferentialTest, NestedStatsTextsAreReadAlike) {
  const std::string texts[] = {R"({"strength":2,"dexterity":0,"vitality":1})", R"({"strength":1.5})", "{}",
                               R"({"vitality":"x"})", "[]", "", R"({"dexterity":1e10})", "{\"strength\":1",
                               // With a repeated key the last one counts.
                               R"({"strength":1,"strength":"x"})", R"({"strength":"x","strength":1})"};
  // No verdict is written down for these texts: the oracle decides each one, so the table can be
  // extended without working out the answer.
  for (const std::string& text : texts) {
    const LoadResult<Data::Stats> expected = oracle::LoadStats(text);
    const LoadResult<Data::Stats> actual = Data::Stats::Load(text);
    ASSERT_EQ(actual.ok(), expected.ok()) << text;
    if (expected.ok()) {
      // When the oracle's own parser refused the text its message cannot match, so only the
      // verdict counts; an error about a field must be the same word for word.
      EXPECT_EQ(*actual.value, *expected.value) << text;
    } else if (expected.error.rfind("[json.exception.", 0) != 0) {
      EXPECT_EQ(actual.error, expected.error) << text;
    }
  }
}

}  // namespace
}  // namespace lf

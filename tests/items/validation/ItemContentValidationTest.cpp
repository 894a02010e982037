/*
 * Runs the item content validator over real files on disk. The shipped content must give no lines,
 * while a small broken content tree, written to a temporary folder, must give one recognisable
 * line per planted fault. The files have to be written before the Resources object is used on the
 * folder. Lines have the shape file, field, fault, which is what lets an author find the spot.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "items/validation/ItemContentValidation.h"
#include "items/ItemTestCatalogue.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Puts the lines into one text, both for searching and for printing when a check fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(ItemContentValidationTest, ShippedContentIsClean) {
  Resources resources(test::ContentDir());
  const std::vector<std::string> lines = ValidateItemContent(resources);
  EXPECT_TRUE(lines.empty()) << Joined(lines);
}

class BrokenContentTest : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    // Parent folders are made first because opening an output file does not create them.
    std::filesystem::create_directories((dir_.path() / path).parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once.
    std::ofstream(dir_.path() / path) << text;
  }
  test::TempDir dir_;
};

TEST_F(BrokenContentTest, EveryFaultNamesFileAndField) {
  // The one template that exists. Item A refers to it, so the model fault must come from B alone.
  Write("templates/ItemModelA.json", R"({"name": "ItemModelA"})");
  // Both elements are readable JSON with known kinds; their faults are in values and references,
  // which the validator has to find after reading.
  Write("items/Items.json", R"({
    "qualityConfigs": [{"quality": "White"}, {"quality": "Green", "priceMultiplier": 0}],
    "elements": [
      {"name": "A", "kind": "Weapon", "id": "a", "price": 0, "durability": 0, "damage": 3, "weights": [1, 1],
       "points": 1, "stats": ["strength"], "model": "ItemModelA", "worn": "ItemModelA"},
      {"name": "B", "kind": "RoomTeleportScroll", "id": "b", "price": 5, "model": "ItemModelMissing"}],
    "itemsSets": [{"name": "S", "floors": {"min": 1, "max": 3}, "items": ["A", "", "Z"]},
                  {"name": "T", "floors": {"min": 4, "max": 15}, "items": []}]})");
  // B is in the catalogue but is a scroll, so it fails for a different reason than "Nope", which
  // is not there at all.
  Write("items/HeroData.json", R"({"equipments": ["B", "Nope"], "items": ["Gone"]})");
  Write("items/HeroProgress.json", R"({"elements": []})");
  // The two descriptions fail differently: the first asks for more numbers than a weapon's text is
  // given, the second leaves a brace open. Item B has no texts, which gives the missing title.
  Write("localization/items.json", R"({"name": "items", "fields": [
    {"tag": "a.title", "values": ["A", "А"]}, {"tag": "a.description", "values": ["{0} {1} {2}", "{0"]}]})");
  Resources resources(dir_.path());
  // A single run has to report the faults of all the files; stopping at the first would fail most
  // of the checks below.
  const std::string all = Joined(ValidateItemContent(resources));
  for (const char* expected : {
           "items/Items.json: qualityConfigs: no entry for Violet",
           "items/Items.json: qualityConfigs[1].priceMultiplier: must be above 0",
           "items/Items.json: elements[0].price: must be above 0",
           "items/Items.json: elements[0].durability: must be above 0",
           "items/Items.json: elements[0].weights: 2 entries",
           "items/Items.json: elements[1].model: no template \"ItemModelMissing\"",
           "items/Items.json: elements[1].roomTypes: empty",
           "items/Items.json: itemsSets[0].items[1]: empty entry",
           "items/Items.json: itemsSets[0].items[2]: unknown item \"Z\"",
           "items/Items.json: itemsSets[1].items: empty",
           "items/HeroData.json: equipments[0]: \"B\" cannot be worn",
           "items/HeroData.json: equipments[1]: unknown item \"Nope\"",
           "items/HeroData.json: items[0]: unknown item \"Gone\"",
           "items/HeroProgress.json: elements: empty",
           "localization/items.json: a.description.values[0]: placeholders do not match",
           "localization/items.json: a.description.values[1]: placeholders do not match",
           "items/Items.json: elements[1].id: no text \"b.title\"",
       }) {
    // Looks for parts of the joined text, so the order of lines and additional lines do not
    // matter.
    EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\n" << all;
  }
}

TEST(CheckItemNameTest, NamesTheFieldOfAnUnknownItem) {
  const ItemsConfig catalogue = test::MakeTestCatalogue();
  // An empty answer means the name is known.
  EXPECT_EQ(CheckItemName(catalogue, "Sword", "loot/Chest.json", "items[0]"), "");
  EXPECT_EQ(CheckItemName(catalogue, "Swrod", "loot/Chest.json", "items[0]"),
            "loot/Chest.json: items[0]: unknown item \"Swrod\"");
}

}  // namespace
}  // namespace lf

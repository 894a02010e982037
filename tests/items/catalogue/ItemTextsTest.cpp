/*
 * Checks how item titles and descriptions are put together from a text lookup and an item's
 * numbers. Table stands in for the game's texts and answers a missing tag with the tag itself,
 * which is what the fallback cases build on. The last test calls the formatter directly with
 * broken patterns and watches the log through a capture.
 */
#include <gtest/gtest.h>

#include <map>

#include "items/ItemTestCatalogue.h"
#include "items/catalogue/ItemTexts.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

// The map is moved into the returned function, which therefore owns its texts and can outlive this
// call.
TextLookup Table(std::map<std::string, std::string> texts) {
  return [texts = std::move(texts)](std::string_view tag) {
    // A map with the default ordering cannot be searched by string_view, so a string key is made
    // first.
    auto it = texts.find(std::string(tag));
    return it == texts.end() ? std::string(tag) : it->second;
  };
}

TEST(ItemTextsTest, TitlesWithAndWithoutQualityWord) {
  const ItemsConfig config = test::MakeTestCatalogue();
  const TextLookup text = Table({{"Sword.title", "Sword"}, {"Violet", "Rare"}});
  const ItemConfig& sword = *config.GetItem("Sword");
  EXPECT_EQ(ItemFullTitle(sword, ItemQuality::White, text), "Sword");
  EXPECT_EQ(ItemFullTitle(sword, ItemQuality::Violet, text), "Rare Sword");
  EXPECT_EQ(ItemTitle(*config.GetItem("Potion"), text), "Potion.title") << "a missing text shows its tag";
}

TEST(ItemTextsTest, QualityWordOnlyForEquipmentAndInTheTitlesForm) {
  const ItemsConfig config = test::MakeTestCatalogue();
  // Helmet's form "f" leads to the tag "Green.f", which exists. Sword's form "n" would need
  // "Green.n", which does not, and the title must then use "Green" and not show the raw tag.
  const TextLookup text = Table({{"Sword.title", "Меч"}, {"Helmet.title", "Шапка"}, {"Coin.title", "Монеты"},
                                 {"Helmet.qualityForm", "f"}, {"Sword.qualityForm", "n"}, {"Yellow", "Золотой"},
                                 {"Green", "Добротный"}, {"Green.f", "Добротная"}});
  struct Case {
    const char* item;
    ItemQuality quality;
    const char* title;
  };
  const Case cases[] = {
      {"Helmet", ItemQuality::Green, "Добротная Шапка"},  // the form's word
      {"Sword", ItemQuality::Green, "Добротный Меч"},     // a form without its word: the plain word
      {"Helmet", ItemQuality::White, "Шапка"},
      {"Coin", ItemQuality::Yellow, "Монеты"},  // coins are coloured by quality, never named by it
  };
  for (const Case& c : cases) EXPECT_EQ(ItemFullTitle(*config.GetItem(c.item), c.quality, text), c.title) << c.item;
}

TEST(ItemTextsTest, DescriptionsFillTheirNumbers) {
  ItemsConfig config = test::MakeTestCatalogue();
  // Casting const away is allowed here because config itself is not const; GetItem merely hands
  // out a const view.
  ItemConfig& shield = *const_cast<ItemConfig*>(config.GetItem("Shield"));
  // 25.5 percent must be cut to 25, not rounded to 26.
  shield.equipment->block = 0.255f;
  ItemConfig& sword = *const_cast<ItemConfig*>(config.GetItem("Sword"));
  const TextLookup text = Table({{"Shield.description", "Blocks {0}%"},
                                 {"Sword.description", "Damage {0}, {1}/s"},
                                 {"Potion.description", "Heals {0}"}});
  EXPECT_EQ(ItemDescription(shield, text), "Blocks 25%");
  struct Case {
    float damage, speed;
    const char* text;
  };
  // {0} is cut, {1} goes to the nearest integer with halves to even.
  for (const Case& c : {Case{5.0f, 0.5f, "Damage 5, 2/s"}, Case{7.0f, 0.5f, "Damage 7, 4/s"},
                        Case{4.9f, 1.0f, "Damage 4, 5/s"}}) {
    // The second number is damage times speed: 5 * 0.5 = 2.5 goes to the even 2, 7 * 0.5 = 3.5 to
    // the even 4. With 4.9 the first number is cut to 4 while the second still uses the full 4.9
    // and gives 5.
    sword.equipment->damage = c.damage;
    sword.equipment->speed = c.speed;
    EXPECT_EQ(ItemDescription(sword, text), c.text);
  }
  EXPECT_EQ(ItemDescription(*config.GetItem("Potion"), text), "Heals 30");
}

TEST(ItemTextsTest, MismatchedPlaceholdersShowTheTextAndLogTheTagOnce) {
  LogCapture log;
  struct Case {
    const char* format;
    const char* shown;
  };
  const Case cases[] = {
      {"Heals {1}", "Heals {1}"},            // no second argument
      {"Heals {0", "Heals {0"},              // brace left open
      {"Heals }0{", "Heals }0{"},            // stray closing brace
      {"Heals {x}", "Heals {x}"},            // not an index
      {"%s%n {{0}} {0}", "%s%n {0} 7"},      // printf marks are plain text; doubled braces are braces
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, {"7"}, "mismatch.case"), c.shown) << c.format;
  int lines = 0;
  // Each comparison adds 0 or 1, so this counts the matching lines. Four of the patterns above are
  // faulty but share one tag, which must be logged a single time.
  for (const LogCapture::Line& line : log.lines()) lines += line.text == "Text format mismatch [mismatch.case]";
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(FormatText("{0} and {0}", {"a", "b"}, "repeat"), "a and a") << "unused arguments are fine";
}

}  // namespace
}  // namespace lf

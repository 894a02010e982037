// The typed hero name: cut in code points, never inside a character; control and invisible
// characters removed; spaces trimmed and shortened; a slip of the keyboard keeps the earlier name,
// and an empty one gets the default.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"
#include "ui/menu/HeroTitle.h"

namespace lf {
namespace {

// Feeds typed names through the three steps that make a hero's name: Sanitize cleans and cuts the
// text, Accept chooses between the new entry and the earlier name, and OrDefault fills in for an
// entry with nothing left. Lengths are counted in code points: the fire and dragon name is 7 of
// them in 18 bytes and stays whole. The name with control characters is built with an explicit
// length, as its zero byte would otherwise end it early.
TEST(HeroTitle, SanitizeKeepsLettersOfAnyScriptAndCutsByCodePoints) {
  struct Case {
    const char* name;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", "Arwen", "Arwen"},
      {"cyrillic, two bytes a letter", "Светозаровна", "Светозаров"},  // 12 letters cut to 10
      {"emoji, four bytes each", "\xF0\x9F\x94\xA5Огонь\xF0\x9F\x90\x89", "\xF0\x9F\x94\xA5Огонь\xF0\x9F\x90\x89"},
      {"emoji and cyrillic past the limit",
       "Я\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F"
       "\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0"
       "\x9F\x98\x80",
       "Я\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98"
       "\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"trimmed and shortened", "  Old \t  Tom  ", "Old Tom"},
      {"controls removed", std::string("Bo\0b\x1b[31m\x7f\n", 12), "Bob[31m"},
      {"bidirectional override removed", "Ev\xE2\x80\xAEil", "Evil"},
      {"malformed bytes dropped", "Ann\xC3\x28\xFF", "Ann("},
      {"a cut leaves no trailing space", "Lady of the Lake", "Lady of th"},
      {"only spaces and controls", " \t\x01\x02 \xE2\x80\x8B ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cleaned = HeroTitle::Sanitize(c.typed);
    EXPECT_EQ(cleaned, c.expected);
    EXPECT_LE(CountCodePoints(cleaned), HeroTitle::MAX_SYMBOLS);
    for (const char32_t point : DecodeUtf8(cleaned)) EXPECT_NE(point, REPLACEMENT_CHARACTER);
  }
}

// Accept takes the new entry first and the earlier name second. It may still return an empty name
// when both are blank, so OrDefault is the step that guarantees one. That step cleans its entry as
// well, which is why " Bran " loses its spaces.
TEST(HeroTitle, AShortOrEmptyEntryKeepsTheEarlierNameAndANewHeroIsNeverNameless) {
  EXPECT_EQ(HeroTitle::Accept("Bran", ""), "Bran");
  EXPECT_EQ(HeroTitle::Accept("Bo", "Bran"), "Bran") << "shorter than four code points";
  EXPECT_EQ(HeroTitle::Accept("Лёша", "Bran"), "Лёша") << "four letters of eight bytes are enough";
  EXPECT_EQ(HeroTitle::Accept("   \x01  ", ""), "");
  EXPECT_EQ(HeroTitle::OrDefault("   \x01  ", "Wanderer"), "Wanderer");
  EXPECT_EQ(HeroTitle::OrDefault("", "Странник"), "Странник");
  EXPECT_EQ(HeroTitle::OrDefault(" Bran ", "Wanderer"), "Bran");
}

}  // namespace
}  // namespace lf

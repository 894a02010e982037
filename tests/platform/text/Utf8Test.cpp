// UTF-8 decoding of English and Russian text, malformed input, and encoding back.
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

// Holds the decoder, the code point counter and the encoder to one another, on well-formed text of
// one to four bytes a character, on malformed bytes and on a code point that has no encoding.
TEST(Utf8Test, DecodesLatinAndCyrillic) {
  EXPECT_EQ(DecodeUtf8("Ok, Ёж"), (std::vector<char32_t>{U'O', U'k', U',', U' ', U'Ё', U'ж'}));
  EXPECT_EQ(CountCodePoints("Привет"), 6);
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), std::vector<char32_t>{U'\U0001F600'});
}

TEST(Utf8Test, EveryBadByteBecomesOneReplacementCharacter) {
  const struct {
    const char* text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"a\x80" "b", {U'a', REPLACEMENT_CHARACTER, U'b'}},            // stray continuation
      {"\xD0", {REPLACEMENT_CHARACTER}},                               // truncated at the end
      {"\xD0" "a", {REPLACEMENT_CHARACTER, U'a'}},                     // lead without continuation
      {"\xC0\xAF", {REPLACEMENT_CHARACTER, REPLACEMENT_CHARACTER}},    // overlong '/'
      {"\xED\xA0\x80", std::vector<char32_t>(3, REPLACEMENT_CHARACTER)},  // a surrogate
      {"\xFF", {REPLACEMENT_CHARACTER}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    // The count has to follow the decoder on malformed text too: "\xC0\xAF" decodes to two
    // replacement characters, so it counts as 2.
    EXPECT_EQ(CountCodePoints(c.text), static_cast<int>(c.expected.size())) << c.text;
  }
}

TEST(Utf8Test, EncodingRoundTrips) {
  std::string text;
  for (char32_t c : {U'a', U'ё', U'€', U'\U0001F600'}) AppendUtf8(text, c);
  EXPECT_EQ(text, "aё€\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8(text), (std::vector<char32_t>{U'a', U'ё', U'€', U'\U0001F600'}));
  std::string bad;
  // U+D800 is half of a surrogate pair and has no UTF-8 form, so the three bytes of U+FFFD are
  // written in its place.
  AppendUtf8(bad, 0xD800);
  EXPECT_EQ(bad, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lf

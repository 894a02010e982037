// The streaming writer gives the very bytes json::Dump gives for the same values.
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/json/Json.h"

namespace lf {
namespace {

std::string WrittenFloat(float value) {
  std::string text;
  // The append functions add to the end of a string the caller owns, so the helper starts from an
  // empty one to see just this value.
  JsonWriter::AppendFloat(text, value);
  return text;
}

std::string DumpedFloat(float value) { return json::Dump(json::FromFloat(value)); }

// Builds a float from its exact bit pattern, which reaches denormals and NaNs that are awkward to
// write as literals. Copying the bytes avoids reading an integer through a float pointer, which
// C++ does not allow.
float FromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(JsonWriterTest, FloatsAreWrittenAsTheDomWriterPrintsThem) {
  using Limits = std::numeric_limits<float>;
  struct Case {
    float value;
    const char* text;  // nullptr: only compared with the DOM writer
  };
  // The values sit where the notation changes: 0.0001 is written plainly but 0.00001 as 1e-05,
  // with two exponent digits. Negative zero keeps its sign, and NaN and both infinities become
  // 0.0.
  const Case cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1.0f, "1.0"},
      {-1.0f, "-1.0"},
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {16777216.0f, "16777216.0"},
      {1e15f, nullptr},
      {1e16f, nullptr},
      {1e17f, nullptr},
      {123456.789f, nullptr},
      {3.14159265f, nullptr},
      {1.0f / 3.0f, nullptr},
      {Limits::max(), nullptr},
      {Limits::lowest(), nullptr},
      {Limits::min(), nullptr},
      {Limits::denorm_min(), nullptr},
      {FromBits(0x00000077), "1.6700000000000001e-43"},  // the DOM writer's digits are not the shortest
      {FromBits(0x12492648), nullptr},
      {FromBits(0x007FFFFF), nullptr},  // the largest denormal
      {Limits::quiet_NaN(), "0.0"},
      {Limits::infinity(), "0.0"},
      {-Limits::infinity(), "0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrittenFloat(c.value), DumpedFloat(c.value)) << c.value;
    // The literal is a second anchor: it would catch both writers changing in the same way, which
    // comparing them with each other cannot.
    if (c.text) {
      EXPECT_EQ(WrittenFloat(c.value), c.text);
    }
  }
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Random bits rather than random values spread the samples over all exponents and both signs,
    // with denormals and NaNs among them.
    const float value = FromBits(static_cast<std::uint32_t>(random()));
    // Stops at the first mismatch rather than reporting thousands, and prints the value in
    // hexadecimal, which shows the float exactly.
    ASSERT_EQ(WrittenFloat(value), DumpedFloat(value)) << std::hexfloat << value;
  }
}

std::string WrittenString(const std::string& value) {
  std::string text;
  JsonWriter::AppendEscaped(text, value);
  return text;
}

TEST(JsonWriterTest, StringsAreEscapedAndRepairedAsTheDomWriterDoes) {
  std::string controls;
  // All 32 control characters, the zero byte first. They are added one by one because a plain
  // literal would end at that zero.
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  const std::string cases[] = {
      "",
      "plain text",
      controls,
      "\x7f delete passes",
      R"(quote " backslash \ slash /)",
      "Вера \"the Bold\"",
      "emoji \xF0\x9F\x98\x80 and \xE2\x82\xAC",
      "\xff",
      "\x80 lone continuation",
      "\xc0\x80 overlong",
      "\xe0\x80\x80 overlong",
      "\xed\xa0\x80 surrogate",
      "\xf4\x90\x80\x80 beyond U+10FFFF",
      "truncated \xe2\x82",
      "broken \xe2\x82x inside",
      "at the end \xf0\x9f\x98",
      "\xc3",
      "\xf5\xfe\xc1",
  };
  // The broken sequences check that both writers agree on how many bytes each replacement
  // character swallows, not just that one appears.
  for (const std::string& value : cases) EXPECT_EQ(WrittenString(value), json::Dump(Json(value))) << value;
  // The explicit length 4 keeps the zero byte and what follows it. The result includes the
  // surrounding quotes, so AppendEscaped writes a complete JSON string.
  EXPECT_EQ(WrittenString(std::string("a\0b\x1f", 4)), R"("a\u0000b\u001f")");
  // E2 82 begins a three-byte character that the x cuts short. Both bytes together become one
  // U+FFFD, written EF BF BD, and the x is kept.
  EXPECT_EQ(WrittenString("\xe2\x82x"), "\"\xEF\xBF\xBDx\"");

  // Random bytes, biased towards the ones that matter.
  const std::string alphabet = "a\"\\\n\x01\x7f\x80\xbf\xc2\xc3\xe0\xe2\xed\xef\xf0\xf4\xf5\xff\xa0\x9f\x90\x8f";
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 11. Such short strings often end in the middle of a character, where a
    // decoder could read too far.
    std::string value(random() % 12, ' ');
    for (char& c : value) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(WrittenString(value), json::Dump(Json(value))) << i;
  }
}

TEST(JsonWriterTest, DocumentsHaveTheDomWritersLayoutCompactAndPretty) {
  // Filled in the same order as the writer's calls below. The comparison needs json::Dump to keep
  // that order, since sorted keys would put "empty array" before "name".
  Json dom = Json::object();
  dom["name"] = "Kit";
  dom["empty object"] = Json::object();
  dom["empty array"] = Json::array();
  dom["list"] = Json::array({1, json::FromFloat(2.5f), true, nullptr, Json::array({Json::object({{"a\"b", -7}})})});
  dom["nested"] = Json::object({{"x", json::FromFloat(0.1f)}, {"flag", false}});

  for (const JsonWriter::Style style : {JsonWriter::Style::Compact, JsonWriter::Style::Pretty}) {
    JsonWriter out(style);
    out.BeginObject();
    // Inside an object each value follows its Key; in an array, values come without one. The calls
    // chain and never mention commas or indentation, which the writer adds from its own record of
    // what is open.
    out.Key("name").String("Kit");
    out.Key("empty object").BeginObject().EndObject();
    out.Key("empty array").BeginArray().EndArray();
    out.Key("list").BeginArray().Int(1).Float(2.5f).Bool(true).Null();
    // An array holding an object, both closed before the list itself ends: every Begin needs its
    // End, innermost first.
    out.BeginArray().BeginObject().Key("a\"b").Int(-7).EndObject().EndArray();
    out.EndArray();
    out.Key("nested").BeginObject().Key("x").Float(0.1f).Key("flag").Bool(false).EndObject();
    out.EndObject();
    EXPECT_EQ(out.Take(), json::Dump(dom, style == JsonWriter::Style::Pretty));
  }

  JsonWriter scalar;
  // A lone value is a document too. This one has no positive counterpart in 64 bits, so negating
  // it before printing the digits would overflow.
  scalar.Int(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(scalar.Take(), "-9223372036854775808");
}

}  // namespace
}  // namespace lf

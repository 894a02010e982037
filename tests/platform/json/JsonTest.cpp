/*
 * Pins down the exact text that JSON values are written as, and how typed reading copes with bad
 * fields. The first tests send floats, vectors and quaternions through json::Dump, compare the
 * text and parse floats back to the same value. The reader tests wrap a parsed value in a
 * JsonReader that reports into a JsonErrors list handed to it. A bad field yields the caller's
 * fallback and one message with the field's path, so reading goes on and a single pass gathers the
 * errors in reading order.
 */
#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lf {
namespace {

TEST(JsonTest, FloatsAreWrittenInTheirShortestExactForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Shortest means the fewest digits that still give the same float: 0.1f widened to a double
  // would print as 0.10000000149011612. Whole numbers keep a ".0", so they still read as floating
  // point.
  for (Case c : {Case{0.1f, "0.1"}, Case{1.0f, "1.0"}, Case{-2.5f, "-2.5"}, Case{1e-7f, "1e-07"},
                 Case{16777216.0f, "16777216.0"}, Case{0.3f, "0.3"}}) {
    EXPECT_EQ(json::Dump(json::FromFloat(c.value)), c.text) << c.value;
  }
}

TEST(JsonTest, FloatsRoundTripBitForBit) {
  for (float value : {0.1f, 0.7f, 3.14159265f, 1e-30f, 123456.789f, std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min()}) {
    auto parsed = json::Parse(json::Dump(json::FromFloat(value)));
    ASSERT_TRUE(parsed);
    // The text is parsed as a double and then narrowed, and that second rounding must land on the
    // float it started from, down to the smallest denormal.
    EXPECT_EQ(static_cast<float>(parsed->get<double>()), value);
    // The reader takes back what the writer wrote, the largest float ("3.4028235e38") included.
    const Json document = {{"value", *parsed}};
    JsonErrors errors;
    // As a double, 3.4028235e38 lies slightly above the largest float and only rounds to it. A
    // plain comparison with the float maximum would refuse the writer's own output.
    EXPECT_EQ(JsonReader(document, errors, "f.json").Float("value"), value);
    EXPECT_TRUE(errors.ok()) << value;
  }
}

TEST(JsonTest, VectorsAndQuaternionsAreObjectsOfTheirComponents) {
  EXPECT_EQ(json::Dump(json::FromVector({1.0f, 0.5f, -3.0f})), R"({"x":1.0,"y":0.5,"z":-3.0})");
  // The glm constructor takes w first, so this is w 1 and y 0.25, while the text puts w last.
  EXPECT_EQ(json::Dump(json::FromQuaternion(glm::quat(1.0f, 0.0f, 0.25f, 0.0f))),
            R"({"x":0.0,"y":0.25,"z":0.0,"w":1.0})");
}

TEST(JsonTest, NonFiniteFloatsAreNeverWritten) {
  // JSON has no notation for NaN or infinity, so 0.0 is written in their place and the document
  // stays readable.
  EXPECT_EQ(json::Dump(json::FromFloat(std::nanf(""))), "0.0");
  EXPECT_EQ(json::Dump(json::FromFloat(std::numeric_limits<float>::infinity())), "0.0");
}

TEST(JsonTest, ParseReportsWhereTheTextBreaks) {
  std::string error;
  EXPECT_FALSE(json::Parse(R"({"a": [1, 2)", &error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  EXPECT_TRUE(json::Parse(R"({"a": [1, 2]})"));
  EXPECT_FALSE(json::Parse("[1e999]", &error));  // beyond a double: refused, not thrown
  EXPECT_NE(error.find("out_of_range"), std::string::npos) << error;
}

TEST(JsonReaderTest, ReadsTypedFieldsAndNamesTheFieldOfEveryError) {
  auto value = json::Parse(R"({"count": 3, "speed": 1.5, "name": "bat", "on": true,
      "bad": "x", "frac": 2.5, "huge": 1e300, "pos": {"x": 1, "y": 2, "z": 3},
      "list": [1, "two", 3]})");
  ASSERT_TRUE(value);
  JsonErrors errors;
  JsonReader reader(*value, errors, "Creatures/bat.json");
  EXPECT_EQ(reader.Int("count"), 3);
  EXPECT_EQ(reader.Float("speed"), 1.5f);
  EXPECT_EQ(reader.String("name"), "bat");
  EXPECT_TRUE(reader.Bool("on"));
  EXPECT_EQ(reader.Vector3("pos"), glm::vec3(1, 2, 3));
  EXPECT_EQ(reader.Int("missing", 9), 9);
  // Has to be asked before the bad reads below, since the list only grows. It also shows that a
  // missing optional field, read as 9 above, is no error.
  EXPECT_TRUE(errors.ok());

  EXPECT_EQ(reader.Int("bad", 4), 4);
  // 2.5 is not cut down to 2: a fraction is an error and gives the fallback. Likewise 1e300 below
  // is a valid double but too large for a float.
  EXPECT_EQ(reader.Int("frac", 5), 5);
  EXPECT_EQ(reader.Float("huge", 6.0f), 6.0f);
  EXPECT_EQ(reader.Int("needed", 0, Presence::Required), 0);
  std::vector<int> list;
  // A bad element does not end the loop. "two" gives the fallback -1 and an error at index 1, and
  // the 3 after it is still read.
  reader.Array("list", [&](const JsonReader& element, std::size_t) { list.push_back(element.AsInt(-1)); });
  EXPECT_EQ(list, (std::vector<int>{1, -1, 3}));

  std::vector<std::string> messages;
  for (const JsonError& error : errors.all()) messages.push_back(error.ToString());
  // A path is the reader's name, then a dot and the field, then the index in brackets for an
  // element.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Creatures/bat.json.bad: expected a number",
                          "Creatures/bat.json.frac: expected an integer",
                          "Creatures/bat.json.huge: expected a finite number",
                          "Creatures/bat.json.needed: missing",
                          "Creatures/bat.json.list[1]: expected an integer",
                      }));
}

TEST(JsonReaderTest, IntInRejectsValuesOutsideItsBounds) {
  auto value = json::Parse(R"({"slot": 3, "index": -1})");
  JsonErrors errors;
  JsonReader reader(*value, errors, "doc");
  EXPECT_EQ(reader.IntIn("slot", 0, 2, 0), 0);
  // The lower bound itself is allowed: -1 passes for -1..14, while the slot's 3 lies beyond 0..2
  // and gives the fallback 0.
  EXPECT_EQ(reader.IntIn("index", -1, 14, 0), -1);
  ASSERT_EQ(errors.all().size(), 1u);
  EXPECT_EQ(errors.First(), "doc.slot: value 3 outside 0..2");
}

TEST(JsonReaderTest, MissingNestedObjectReadsAsDefaults) {
  auto value = json::Parse(R"({})");
  JsonErrors errors;
  JsonReader reader(*value, errors, "");
  // A missing object still gives a usable reader whose fields are all missing, so callers need no
  // check before going deeper, even two levels down as with "portal" below.
  JsonReader town = reader.Object("town");
  EXPECT_EQ(town.Int("level", 7), 7);
  auto list = json::Parse(R"({"cells": [1, "x"]})");
  JsonReader root(*list, errors, "");
  root.Array("cells", [](const JsonReader& cell, std::size_t) { cell.AsInt(); });
  // The first error is the bad cell, so the missing "town" added none. With an empty reader name
  // the path starts at the field, without a leading dot.
  EXPECT_EQ(errors.First(), "cells[1]: expected an integer");
  EXPECT_EQ(town.Object("portal").String("name", "x"), "x");
}

}  // namespace
}  // namespace lf

// The pull parser reads what json::Parse reads and refuses what it refuses.
#include "platform/json/JsonPull.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace lf {
namespace {

// The DOM the tokens describe, built without recursion; nothing when the parser refuses the text.
std::optional<Json> BuildFromTokens(std::string_view text, std::string* error = nullptr) {
  JsonPull pull(text);
  // Containers begun but not yet ended, outermost first. Keeping them here rather than in nested
  // calls lets thousands of levels of brackets through without using up the call stack.
  std::vector<Json> open;
  // Names still waiting for their value. An inner object uses up its own names before it ends, so
  // the last one always belongs to the innermost open object.
  std::vector<std::string> keys;
  std::optional<Json> root;
  // Puts a finished value where it belongs: it is the root if nothing is open, else a member or
  // element of the innermost container.
  auto place = [&](Json value) {
    if (open.empty()) {
      root = std::move(value);
    } else if (open.back().is_object()) {
      // Assigning by name makes a repeated key overwrite the earlier value: {"a":1,"a":2} ends
      // with a as 2.
      open.back()[keys.back()] = std::move(value);
      keys.pop_back();
    } else {
      open.back().push_back(std::move(value));
    }
  };
  while (true) {
    switch (pull.Next()) {
      case JsonPull::Token::BeginObject:
        open.push_back(Json::object());
        break;
      case JsonPull::Token::BeginArray:
        open.push_back(Json::array());
        break;
      case JsonPull::Token::EndObject:
      case JsonPull::Token::EndArray: {
        // The container is moved out and popped before it is placed, so that place sees its parent
        // on top. For {"a":[1]} the array leaves the stack first and then lands in the object
        // under "a".
        Json done = std::move(open.back());
        open.pop_back();
        place(std::move(done));
        break;
      }
      case JsonPull::Token::Key:
        // Copied into a string of its own, since the name is needed after the parser has moved on
        // to the value.
        keys.emplace_back(pull.string());
        break;
      case JsonPull::Token::String:
        place(Json(std::string(pull.string())));
        break;
      case JsonPull::Token::Number:
        // Every number becomes a double here, whole ones too.
        place(Json(pull.number()));
        break;
      case JsonPull::Token::True:
        place(Json(true));
        break;
      case JsonPull::Token::False:
        place(Json(false));
        break;
      case JsonPull::Token::Null:
        place(Json(nullptr));
        break;
      case JsonPull::Token::End:
        return root;
      case JsonPull::Token::Error:
        if (error) *error = pull.error();
        // What was built so far is dropped, so a refused text never passes for a shorter valid
        // one.
        return std::nullopt;
    }
  }
}

// Same outcome as json::Parse, and when both accept, the same values (numbers compared as doubles).
void ExpectSameAsDom(std::string_view text) {
  std::string domError;
  std::optional<Json> dom;
  try {
    dom = json::Parse(text, &domError);
  } catch (const std::exception& e) {  // a number too large for a double
    domError = e.what();
  }
  std::string error;
  const std::optional<Json> pulled = BuildFromTokens(text, &error);
  // An assertion rather than an expectation, because the comparison below dereferences both values
  // once the DOM has one. It leaves only this function; the caller goes on with its next text.
  ASSERT_EQ(pulled.has_value(), dom.has_value()) << "text: " << text << "\nDOM: " << domError << "\npull: " << error;
  if (dom) {
    EXPECT_EQ(*pulled, *dom) << text;
  } else {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("parse error at line ", 0), 0u) << error;
  }
}

TEST(JsonPullTest, TokensCarryDecodedStringsNumbersAndNesting) {
  // In a raw literal the backslashes reach the parser as written, so the escapes are its work to
  // decode.
  JsonPull pull(R"( {"a\"b": [1, -0, 2.5e3, "x\u00e9\ud83d\ude00", true, null], "c": {}} )");
  using Token = JsonPull::Token;
  EXPECT_EQ(pull.Next(), Token::BeginObject);
  EXPECT_EQ(pull.Next(), Token::Key);
  EXPECT_EQ(pull.string(), "a\"b");
  // The decoded name a"b differs from the text a\"b, so it cannot be a slice of the input. The
  // plain "c" further down can be, and reports true.
  EXPECT_FALSE(pull.stringInText());
  EXPECT_EQ(pull.Next(), Token::BeginArray);
  // Depth counts the containers open now: the object and the array within it.
  EXPECT_EQ(pull.depth(), 2u);
  EXPECT_EQ(pull.Next(), Token::Number);
  EXPECT_TRUE(pull.integer());
  EXPECT_EQ(pull.number(), 1.0);
  EXPECT_EQ(pull.Next(), Token::Number);
  EXPECT_FALSE(std::signbit(pull.number()));  // the integer -0 is 0
  EXPECT_EQ(pull.Next(), Token::Number);
  EXPECT_FALSE(pull.integer());
  EXPECT_EQ(pull.number(), 2500.0);
  EXPECT_EQ(pull.Next(), Token::String);
  EXPECT_EQ(pull.string(), "x\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(pull.Next(), Token::True);
  EXPECT_EQ(pull.Next(), Token::Null);
  EXPECT_EQ(pull.Next(), Token::EndArray);
  EXPECT_EQ(pull.Next(), Token::Key);
  EXPECT_EQ(pull.string(), "c");
  EXPECT_TRUE(pull.stringInText());
  EXPECT_EQ(pull.Next(), Token::BeginObject);
  EXPECT_EQ(pull.Next(), Token::EndObject);
  EXPECT_EQ(pull.Next(), Token::EndObject);
  EXPECT_EQ(pull.Next(), Token::End);
  // Asking again after the end is allowed and gives End again.
  EXPECT_EQ(pull.Next(), Token::End);
}

TEST(JsonPullTest, AcceptsAndRefusesExactlyWhatTheDomParserDoes) {
  using namespace std::string_literals;
  // The cases go through structure, number grammar, escapes and surrogates, raw UTF-8, byte order
  // marks, zero bytes, range limits and deep nesting. They are std::string rather than plain
  // literals because of the zero bytes: "{}\0garbage"s keeps all 10 bytes, where a plain literal
  // would end after "{}" and be a valid document.
  const std::string cases[] = {
      "",
      " ",
      "{}",
      "[]",
      " \t\n\r[ ] \n",
      "[1,]",
      R"({"a":1,})",
      "[,1]",
      R"({"a" 1})",
      "{1:2}",
      R"({"a":})",
      "01",
      "[01]",
      "-",
      "[-]",
      "1.",
      "[.5]",
      "1e",
      "1e+",
      "[1E+5]",
      "-0",
      "[-0.0e-0]",
      "tru",
      "truex",
      "[nul]",
      "[true false]",
      R"("\x")",
      R"("\u12")",
      R"("\u12G4")",
      R"("\ud800")",
      R"("\ud800\u0041")",
      R"("\ud800x")",
      R"("\udc00")",
      R"("\ud83d\ude00")",
      R"("\/\b\f\n\r\t")",
      "\"a\x01\"",
      "\"\xff\"",
      "\"\xc3\xa9\"",
      "\"\xe0\x80\x80\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xf0\x9f\x98\"",
      "\"tab\tinside\"",
      "\xEF\xBB\xBF{}",
      "\xEF\xBB{}",
      "\xEF",
      "\xff\xfe{}",
      "{} {}",
      "{}\0garbage"s,
      "[1,\0]"s,
      "\"a\0b\""s,
      "[1e999]",
      "[-1e999]",
      "[1e-999]",
      "[-1e-400]",
      "[2.5e-324]",
      "[1.7976931348623159e308]",
      "[123456789012345678901234567890]",
      "[18446744073709551615]",
      "[-9223372036854775809]",
      "[0.0000000000000000000000000000001e-300]",
      "[100000000000000000000000000000000e300]",
      "[\"unterminated",
      "[1] x",
      "{\"a\":[1,{\"b\":null}]}",
      R"({"a":1,"a":2})",
      "[" + std::string(2000, '[') + std::string(2000, ']') + "]",
      std::string(3000, '['),
      "[" + std::string(100, '{') + "]",
  };
  for (const std::string& text : cases) ExpectSameAsDom(text);
}

TEST(JsonPullTest, GarbledDocumentsGetTheDomParsersVerdict) {
  const std::string document =
      R"({"name":"Вера \"the Bold\"","list":[1,-2.5e-3,true,false,null,{"x":0.1,"y":[]}],"u":"\u0041\ud83d\ude00"})";
  // Mostly JSON's own characters and the letters of its literals, so that many changes stay close
  // to valid, plus a control character and bytes that break UTF-8.
  const std::string alphabet = "{}[]\":,0123456789-+.eE truefalsnul\\u\x01\xc3\xa9\xff";
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 3000; ++round) {
    std::string text = document;
    for (int change = 0; change < 1 + round % 3; ++change) {
      // The text can't be empty here: at most three changes are made, and each removes one byte at
      // most.
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1);
          break;
        default:
          text.insert(at, 1, alphabet[random() % alphabet.size()]);
          break;
      }
    }
    ExpectSameAsDom(text);
    // Also tries a cut-off document. The length is 0 to size - 1, so something is always missing,
    // and the cut may fall inside a string, a number or a multi-byte character.
    ExpectSameAsDom(std::string_view(text).substr(0, random() % text.size()));
  }
}

TEST(JsonPullTest, AnErrorNamesItsLineAndColumnAndNumbersTooLargeAreNamed) {
  std::string error;
  EXPECT_FALSE(BuildFromTokens("{\n  \"a\": 1,\n  \"b\" 2\n}", &error));
  // Lines and columns count from 1. In the third line two spaces, "b" with its quotes and one more
  // space fill columns 1 to 6, so the 2 where a colon is due stands in column 7.
  EXPECT_EQ(error.rfind("parse error at line 3, column 7: ", 0), 0u) << error;
  EXPECT_FALSE(BuildFromTokens(R"({"time":1e999})", &error));
  EXPECT_NE(error.find("number overflow parsing '1e999'"), std::string::npos) << error;
  JsonPull pull("[}");
  EXPECT_EQ(pull.Next(), JsonPull::Token::BeginArray);
  EXPECT_EQ(pull.Next(), JsonPull::Token::Error);
  // An error is final: further calls repeat it and do not try to read on past the bad bracket.
  EXPECT_EQ(pull.Next(), JsonPull::Token::Error);
}

}  // namespace
}  // namespace lf

// A pull parser over one JSON text: the caller asks for one token at a time, nothing is built.
// It accepts and refuses exactly the texts that json::Parse accepts and refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class JsonPull {
 public:
  enum class Token : std::uint8_t {
    BeginObject,
    EndObject,
    BeginArray,
    EndArray,
    Key,  // an object member's name; its value comes next
    String,
    Number,
    True,
    False,
    Null,
    End,    // the text is complete and well formed
    Error,  // see error(); every later call returns Error again
  };

  // The text must outlive the parser. Like json::Parse: an optional UTF-8 byte order mark, one
  // value, whitespace; a NUL byte outside a string ends the text.
  explicit JsonPull(std::string_view text);

  Token Next();

  // Key or String: the decoded text, valid until the next call. `stringInText` tells whether it
  // is a view of the parsed text itself (nothing had to be unescaped).
  std::string_view string() const { return string_; }
  bool stringInText() const { return stringInText_; }
  // Number: the value as a double (correctly rounded) and whether it was written as an integer
  // (no fraction, no exponent).
  double number() const { return number_; }
  bool integer() const { return integer_; }

  // Containers open around the next token.
  std::size_t depth() const { return open_.size(); }
  // After Error: "parse error at line 3, column 17: <reason>".
  const std::string& error() const { return error_; }

 private:
  enum class State : std::uint8_t { Value, FirstInArray, FirstInObject, Key, AfterValue, Finished, Failed };

  int Current() const;
  void SkipWhitespace();
  Token Value();
  Token KeyToken();
  Token Close();
  Token Literal(std::string_view word, Token token);
  Token ScanNumber();
  bool ScanString();
  bool ScanEscape(std::size_t& at);
  Token Fail(std::string_view reason, std::size_t at);
  Token FailUnexpected(std::string_view expected);

  std::string_view text_;
  std::size_t at_ = 0;
  State state_ = State::Value;
  std::vector<char> open_;  // '{' or '[' for each open container
  std::string_view string_;
  bool stringInText_ = true;
  std::string scratch_;
  double number_ = 0.0;
  bool integer_ = false;
  std::string error_;
};

}  // namespace lf

// The pull parser. Its grammar is RFC 8259 as nlohmann's lexer reads it (no comments, no trailing
// commas, strict numbers, well-formed UTF-8 and surrogate pairs in strings), and it never recurses,
// so any nesting depth costs one byte of heap per level and no stack.
#include "platform/json/JsonPull.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lf {
namespace {

constexpr int END = -1;  // the end of the text, or a NUL byte outside a string

// String bytes that need no attention: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> PLAIN = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// The character each one-letter escape stands for (a line feed for 'n'); 0 for 'u' and bad letters.
constexpr std::array<char, 256> SIMPLE_ESCAPE = [] {
  std::array<char, 256> escapes{};
  escapes['"'] = '"';
  escapes['\\'] = '\\';
  escapes['/'] = '/';
  escapes['b'] = '\b';
  escapes['f'] = '\f';
  escapes['n'] = '\n';
  escapes['r'] = '\r';
  escapes['t'] = '\t';
  return escapes;
}();

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence at text[0] (a byte >= 0x80), or 0 if it is not one.
std::size_t SequenceLength(const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (available < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (text[i] < low || text[i] > high) return 0;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

void AppendUtf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// Four hex digits at text[at..], or -1.
int HexQuad(std::string_view text, std::size_t at) {
  if (text.size() - at < 4) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

// Whether a number token that the conversion found out of range is too large (rather than too
// small): the position of its first significant digit relative to the decimal point, plus the
// exponent, is positive. Such tokens have at least one non-zero digit.
bool TooLarge(std::string_view token) {
  std::size_t i = token[0] == '-' ? 1 : 0;
  long long position = 0;
  bool significant = false;
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    if (token[i] != '0') significant = true;
    if (significant) ++position;
  }
  if (i < token.size() && token[i] == '.') {
    for (++i; i < token.size() && IsDigit(token[i]); ++i) {
      if (significant) continue;
      if (token[i] != '0') {
        significant = true;
      } else {
        --position;
      }
    }
  }
  long long exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    const bool negative = token[i] == '-';
    if (token[i] == '-' || token[i] == '+') ++i;
    for (; i < token.size(); ++i) {
      // Saturates far beyond any double's range.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent > 0;
}

}  // namespace

JsonPull::JsonPull(std::string_view text) : text_(text) {
  // A byte order mark is skipped; a broken one is an error at the first token.
  if (!text_.empty() && static_cast<unsigned char>(text_[0]) == 0xEF) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
      at_ = 3;
    } else {
      Fail("invalid BOM; must be 0xEF 0xBB 0xBF if given", 0);
    }
  }
}

int JsonPull::Current() const {
  if (at_ >= text_.size() || text_[at_] == '\0') return END;
  return static_cast<unsigned char>(text_[at_]);
}

void JsonPull::SkipWhitespace() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++at_;
  }
}

JsonPull::Token JsonPull::Next() {
  if (state_ == State::Failed) return Token::Error;
  if (state_ == State::Finished) return Token::End;
  SkipWhitespace();
  switch (state_) {
    case State::FirstInArray:
      if (Current() == ']') return Close();
      return Value();
    case State::FirstInObject:
      if (Current() == '}') return Close();
      return KeyToken();
    case State::Key:
      return KeyToken();
    case State::Value:
      return Value();
    case State::AfterValue: {
      const int c = Current();
      if (open_.empty()) {
        if (c == END) {
          state_ = State::Finished;
          return Token::End;
        }
        return FailUnexpected("end of input");
      }
      const bool object = open_.back() == '{';
      if (c == ',') {
        ++at_;
        SkipWhitespace();
        if (object) return KeyToken();
        return Value();
      }
      if (c == (object ? '}' : ']')) return Close();
      return FailUnexpected(object ? "',' or '}'" : "',' or ']'");
    }
    case State::Finished:
    case State::Failed:
      break;
  }
  return Token::Error;
}

JsonPull::Token JsonPull::Close() {
  const bool object = open_.back() == '{';
  open_.pop_back();
  ++at_;
  state_ = State::AfterValue;
  return object ? Token::EndObject : Token::EndArray;
}

JsonPull::Token JsonPull::KeyToken() {
  if (Current() != '"') return FailUnexpected("a string (an object's key)");
  if (!ScanString()) return Token::Error;
  SkipWhitespace();
  if (Current() != ':') return FailUnexpected("':'");
  ++at_;
  state_ = State::Value;
  return Token::Key;
}

JsonPull::Token JsonPull::Value() {
  switch (Current()) {
    case '{':
      ++at_;
      open_.push_back('{');
      state_ = State::FirstInObject;
      return Token::BeginObject;
    case '[':
      ++at_;
      open_.push_back('[');
      state_ = State::FirstInArray;
      return Token::BeginArray;
    case '"':
      if (!ScanString()) return Token::Error;
      state_ = State::AfterValue;
      return Token::String;
    case 't':
      return Literal("true", Token::True);
    case 'f':
      return Literal("false", Token::False);
    case 'n':
      return Literal("null", Token::Null);
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return ScanNumber();
    default:
      return FailUnexpected("a value");
  }
}

JsonPull::Token JsonPull::Literal(std::string_view word, Token token) {
  if (text_.substr(at_, word.size()) != word) return Fail("invalid literal", at_);
  at_ += word.size();
  state_ = State::AfterValue;
  return token;
}

JsonPull::Token JsonPull::ScanNumber() {
  const std::size_t start = at_;
  auto digitAt = [&](std::size_t i) { return i < text_.size() && IsDigit(text_[i]); };
  std::size_t i = at_;
  if (text_[i] == '-') ++i;
  if (!digitAt(i)) return Fail("invalid number; expected digit after '-'", i);
  if (text_[i] == '0') {
    ++i;  // a leading zero stands alone: "01" is the number 0 followed by a stray "1"
  } else {
    while (digitAt(i)) ++i;
  }
  bool integer = true;
  if (i < text_.size() && text_[i] == '.') {
    integer = false;
    ++i;
    if (!digitAt(i)) return Fail("invalid number; expected digit after '.'", i);
    while (digitAt(i)) ++i;
  }
  if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
    integer = false;
    ++i;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
    if (!digitAt(i)) return Fail("invalid number; expected digit after exponent", i);
    while (digitAt(i)) ++i;
  }
  const std::string_view token = text_.substr(start, i - start);
  double value = 0.0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (TooLarge(token)) return Fail("number overflow parsing '" + std::string(token) + "'", start);
    value = token[0] == '-' ? -0.0 : 0.0;  // too small: the nearest double is zero
  }
  // An integer is held as an integer by the DOM, so "-0" is plain 0.
  if (integer && value == 0.0) value = 0.0;
  number_ = value;
  integer_ = integer;
  at_ = i;
  state_ = State::AfterValue;
  return Token::Number;
}

// Reads the string starting at the '"' under at_; string_ then views its decoded text.
bool JsonPull::ScanString() {
  const std::size_t start = ++at_;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t size = text_.size();
  std::size_t i = start;
  bool decoding = false;         // an escape was met: the text is being built in scratch_
  std::size_t copiedTo = start;  // while decoding, text_[copiedTo, i) is still to be copied
  while (true) {
    while (i < size && PLAIN[bytes[i]]) ++i;
    if (i >= size) {
      Fail("invalid string: missing closing quote", i);
      return false;
    }
    const unsigned char c = bytes[i];
    if (c == '"') {
      if (decoding) {
        scratch_.append(text_.data() + copiedTo, i - copiedTo);
        string_ = scratch_;
      } else {
        string_ = text_.substr(start, i - start);
      }
      stringInText_ = !decoding;
      at_ = i + 1;
      return true;
    }
    if (c == '\\') {
      if (!decoding) {
        decoding = true;
        scratch_.assign(text_.data() + start, i - start);
      } else {
        scratch_.append(text_.data() + copiedTo, i - copiedTo);
      }
      // The common escapes (a nested text's quotes) here, \u and faults in ScanEscape.
      const char plain = i + 1 < size ? SIMPLE_ESCAPE[bytes[i + 1]] : 0;
      if (plain != 0) {
        scratch_ += plain;
        i += 2;
        copiedTo = i;
        continue;
      }
      if (!ScanEscape(i)) return false;
      copiedTo = i;
      continue;
    }
    if (c < 0x20) {
      Fail("invalid string: control character must be escaped", i);
      return false;
    }
    const std::size_t length = SequenceLength(bytes + i, size - i);
    if (length == 0) {
      Fail("invalid string: ill-formed UTF-8 byte", i);
      return false;
    }
    i += length;
  }
}

// Decodes the \u escape at text_[at] into scratch_ and moves `at` past it; refuses any other.
bool JsonPull::ScanEscape(std::size_t& at) {
  if (at + 1 >= text_.size()) {
    Fail("invalid string: missing closing quote", at + 1);
    return false;
  }
  if (text_[at + 1] != 'u') {
    Fail("invalid string: forbidden character after backslash", at + 1);
    return false;
  }
  const int first = HexQuad(text_, at + 2);
  if (first < 0) {
    Fail("invalid string: '\\u' must be followed by 4 hex digits", at + 2);
    return false;
  }
  std::uint32_t codepoint = static_cast<std::uint32_t>(first);
  at += 6;
  if (first >= 0xD800 && first <= 0xDBFF) {
    const bool escapeFollows = text_.substr(at, 2) == "\\u";
    const int second = escapeFollows ? HexQuad(text_, at + 2) : -1;
    if (escapeFollows && second < 0) {
      Fail("invalid string: '\\u' must be followed by 4 hex digits", at + 2);
      return false;
    }
    if (second < 0xDC00 || second > 0xDFFF) {
      Fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", at);
      return false;
    }
    codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
    at += 6;
  } else if (first >= 0xDC00 && first <= 0xDFFF) {
    Fail("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF", at - 6);
    return false;
  }
  AppendUtf8(scratch_, codepoint);
  return true;
}

JsonPull::Token JsonPull::FailUnexpected(std::string_view expected) {
  const int c = Current();
  std::string found;
  if (c == END) {
    found = "end of input";
  } else if (c >= 0x20 && c < 0x7F) {
    found = std::string("'") + static_cast<char>(c) + "'";
  } else {
    static constexpr char HEX[] = "0123456789ABCDEF";
    found = std::string("byte 0x") + HEX[c >> 4] + HEX[c & 0xF];
  }
  return Fail("unexpected " + found + "; expected " + std::string(expected), at_);
}

JsonPull::Token JsonPull::Fail(std::string_view reason, std::size_t at) {
  // Line and column (both from 1) of the byte where the fault was found.
  std::size_t line = 1;
  std::size_t lineStart = 0;
  const std::size_t end = at < text_.size() ? at : text_.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text_[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  error_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " +
           std::string(reason);
  state_ = State::Failed;
  return Token::Error;
}

}  // namespace lf

// A streaming JSON writer into one string, without a DOM: its text is byte for byte what
// json::Dump gives for the same values built with json::FromFloat (same number forms, same escaping).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class JsonWriter {
 public:
  // Compact: no whitespace at all. Pretty: json::Dump(value, true)'s layout (two-space indent).
  enum class Style { Compact, Pretty };

  explicit JsonWriter(Style style = Style::Compact);

  // Containers. Inside an object every value follows a Key; ending a container that was not begun
  // or writing a value where a key is due is a programming error.
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);

  JsonWriter& Int(std::int64_t value);
  // The float as json::Dump prints json::FromFloat(value): its shortest round-trip text read as a
  // double ("0.1", "1.0", "1e-07", "-0.0"); a NaN or an infinity is written as 0.0.
  JsonWriter& Float(float value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  // Escaped as the DOM writer does; invalid UTF-8 is replaced by U+FFFD.
  JsonWriter& String(std::string_view value);

  // Makes room for `bytes` more characters (an estimate of the document's size).
  void Reserve(std::size_t bytes) { text_.reserve(text_.size() + bytes); }
  const std::string& text() const { return text_; }
  // Hands the text over; the writer is left empty. The document must be complete.
  std::string Take();

  // The pieces, for callers that build text themselves.
  static void AppendFloat(std::string& out, float value);
  static void AppendEscaped(std::string& out, std::string_view value);

 private:
  struct Level {
    bool object = false;
    bool empty = true;
  };

  void BeforeValue();
  void Separate();
  void Indent(std::size_t depth);
  JsonWriter& End(bool object, char close);

  Style style_;
  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace lf

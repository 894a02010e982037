// The streaming JSON writer. Number forms and escaping follow nlohmann's serializer exactly (its
// own number formatter is used), so a document moved from the DOM writer to this one keeps every byte.
#include "platform/json/JsonWriter.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace lf {
namespace {

// Bytes of a string that can be copied as they are: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> PLAIN = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

constexpr char HEX[] = "0123456789abcdef";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

void AppendControl(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      const char escape[6] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
      out.append(escape, sizeof escape);
      return;
    }
  }
}

// The number of bytes of the well-formed UTF-8 sequence starting at text[0] (a byte >= 0x80), or,
// as a negative count, how many bytes form the broken start of one: the DOM writer replaces those
// by one U+FFFD and goes on with the byte that broke the sequence.
int SequenceLength(const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  int length = 0;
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
    return -1;  // a continuation byte or a byte never used in UTF-8
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= available || text[i] < low || text[i] > high) return -i;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

}  // namespace

JsonWriter::JsonWriter(Style style) : style_(style) {}

void JsonWriter::Indent(std::size_t depth) {
  text_ += '\n';
  text_.append(depth * 2, ' ');
}

// The comma (and, pretty, the line break) before an element of the innermost container.
void JsonWriter::Separate() {
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) text_ += ',';
  level.empty = false;
  if (style_ == Style::Pretty) Indent(levels_.size());
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  assert((levels_.empty() || !levels_.back().object) && "a value inside an object needs a key");
  assert((!levels_.empty() || text_.empty()) && "one document holds one root value");
  Separate();
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  levels_.push_back({true, true});
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  levels_.push_back({false, true});
  return *this;
}

JsonWriter& JsonWriter::End(bool object, char close) {
  assert(!levels_.empty() && levels_.back().object == object && !afterKey_ && "unbalanced container");
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (style_ == Style::Pretty && !empty) Indent(levels_.size());
  text_ += close;
  (void)object;
  return *this;
}

JsonWriter& JsonWriter::EndObject() { return End(true, '}'); }

JsonWriter& JsonWriter::EndArray() { return End(false, ']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
  assert(!levels_.empty() && levels_.back().object && !afterKey_ && "a key belongs inside an object");
  Separate();
  AppendEscaped(text_, key);
  text_ += style_ == Style::Pretty ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  BeforeValue();
  AppendFloat(text_, value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendEscaped(text_, value);
  return *this;
}

std::string JsonWriter::Take() {
  assert(levels_.empty() && !afterKey_ && "the document is not complete");
  std::string text = std::move(text_);
  text_.clear();
  return text;
}

void JsonWriter::AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "0.0";
    return;
  }
  // As json::FromFloat: the float's shortest text read back as a double, then printed by the DOM
  // writer's own double formatter. Its Grisu2 digits are not always the shortest (1.67e-43f prints
  // as 1.6700000000000001e-43), so no other formatter gives the same bytes.
  char shortest[32];
  const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
  double wide = static_cast<double>(value);
  std::from_chars(shortest, written.ptr, wide);
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, wide);
  out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view value) {
  out += '"';
  const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
  const std::size_t size = value.size();
  std::size_t plainFrom = 0;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char c = bytes[i];
    if (PLAIN[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      const int length = SequenceLength(bytes + i, size - i);
      if (length > 0) {
        i += static_cast<std::size_t>(length);  // well-formed: copied with the plain run
        continue;
      }
      out.append(value.data() + plainFrom, i - plainFrom);
      out += REPLACEMENT;
      i += static_cast<std::size_t>(-length);
      plainFrom = i;
      continue;
    }
    out.append(value.data() + plainFrom, i - plainFrom);
    AppendControl(out, c);
    ++i;
    plainFrom = i;
  }
  out.append(value.data() + plainFrom, size - plainFrom);
  out += '"';
}

}  // namespace lf

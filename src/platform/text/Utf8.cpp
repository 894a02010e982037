// UTF-8 decoding and encoding.
#include "platform/text/Utf8.h"

#include <cstdint>

namespace lf {
namespace {

// Converts between UTF-8 bytes and code points. Decoding and counting both step through the text
// with the same single-sequence decoder, so their results agree on malformed input too. That
// decoder reads the length from the lead byte, gathers six bits from each continuation byte, then
// checks the value's range.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence starting at text[i]; advances i past it (one byte when it is malformed).
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The minimum is the smallest value that needs this length; it exposes overlong forms such as
    // C0 80, which decodes to 0, below 0x80.
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return REPLACEMENT_CHARACTER;
  }
  if (i + length > text.size()) {
    ++i;
    return REPLACEMENT_CHARACTER;
  }
  for (int k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(byte)) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: E2 41 42
      // gives U+FFFD, then A and B.
      ++i;
      return REPLACEMENT_CHARACTER;
    }
    // For C3 A9: 0x03 shifted by 6 is 0xC0, and with 0x29 it makes 0xE9.
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return REPLACEMENT_CHARACTER;
  }
  i += length;
  return value;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> codePoints;
  // Each code point consumes at least one byte, so the byte count is an upper bound and the vector
  // doesn't reallocate.
  codePoints.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) codePoints.push_back(DecodeOne(text, i));
  return codePoints;
}

int CountCodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) DecodeOne(text, i);
  return count;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // Replaced before the length is chosen, so an invalid value is written as the three bytes of
  // U+FFFD.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = REPLACEMENT_CHARACTER;
  }
  const auto byte = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+20AC splits into 2, 0x02 and 0x2C, written as E2 82 AC.
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace lf

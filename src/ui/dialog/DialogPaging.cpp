// Paging by whole characters.
#include "ui/dialog/DialogPaging.h"

namespace lf {

namespace {

// Length of the well-formed UTF-8 sequence at `at`, or 1 for a malformed byte (which the decoder
// also takes as one character of its own).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t minimum = 0;
  char32_t value = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    minimum = 0x80;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    minimum = 0x800;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    minimum = 0x10000;
    value = lead & 0x07;
  } else {
    return 1;
  }
  // A sequence cut short by the end of the text counts byte by byte, which also keeps the loop
  // below within the text.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 1;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past the Unicode range are malformed: C0 80 decodes to
  // 0, below the minimum 0x80, so its lead byte counts alone.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  return length;
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

}  // namespace

std::size_t Utf8PrefixBytes(std::string_view text, int characters) {
  std::size_t at = 0;
  for (int i = 0; i < characters && at < text.size(); ++i) at += SequenceLength(text, at);
  return at;
}

DialogPage PageText(std::string_view text, int visibleCharacters) {
  DialogPage page;
  const std::size_t cut = visibleCharacters <= 0 ? text.size() : Utf8PrefixBytes(text, visibleCharacters);
  page.shown = std::string(text.substr(0, cut));
  // White space is dropped only after the cut: "ab  cd" cut at 2 gives "ab" and "cd". If nothing
  // but white space remains, rest is empty and no blank page follows.
  std::size_t restStart = cut;
  while (restStart < text.size() && IsSpace(text[restStart])) ++restStart;
  page.rest = std::string(text.substr(restStart));
  return page;
}

}  // namespace lf

// The hero's typed name made safe to show and store.
#include "ui/menu/HeroTitle.h"

#include <vector>

#include "platform/text/Utf8.h"

namespace lf {

bool HeroTitle::IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool HeroTitle::IsRemoved(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // C0, DEL, C1
  if (c == REPLACEMENT_CHARACTER) return true;            // a malformed byte
  if (c == 0x200B || c == 0x200E || c == 0x200F || c == 0x2060 || c == 0xFEFF) return true;
  if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return true;  // bidirectional controls
  return (c >= 0xE0000 && c <= 0xE007F) || c == 0x2028 || c == 0x2029;            // tags, line separators
}

std::string HeroTitle::Sanitize(std::string_view typed, int maxSymbols) {
  std::vector<char32_t> kept;
  for (const char32_t c : DecodeUtf8(typed)) {
    if (IsRemoved(c)) continue;
    if (IsSpace(c)) {
      // Leading spaces and repeats are dropped; a trailing one is trimmed below.
      if (!kept.empty() && kept.back() != U' ') kept.push_back(U' ');
      continue;
    }
    kept.push_back(c);
  }
  if (maxSymbols < 0) maxSymbols = 0;
  if (kept.size() > static_cast<std::size_t>(maxSymbols)) kept.resize(static_cast<std::size_t>(maxSymbols));
  // A cut may leave a space or a dangling joiner at the end.
  while (!kept.empty() && (kept.back() == U' ' || kept.back() == 0x200D)) kept.pop_back();
  std::string out;
  for (const char32_t c : kept) AppendUtf8(out, c);
  return out;
}

std::string HeroTitle::Accept(std::string_view typed, std::string_view previous) {
  std::string cleaned = Sanitize(typed);
  if (CountCodePoints(cleaned) < MIN_SYMBOLS) return Sanitize(previous);
  return cleaned;
}

std::string HeroTitle::OrDefault(std::string_view title, std::string_view fallback) {
  std::string cleaned = Sanitize(title);
  return cleaned.empty() ? Sanitize(fallback) : cleaned;
}

}  // namespace lf

// The hero's typed name made safe to show and store: control and invisible formatting characters
// removed, white space trimmed at both ends and runs of it inside shortened to one space, and the
// length limited in code points (never in bytes, so a Cyrillic or emoji name is not cut inside a
// character). The store only ever receives it inside the save document.
#pragma once

#include <string>
#include <string_view>

namespace lf {

struct HeroTitle {
  static constexpr int MIN_SYMBOLS = 4;   // shortest accepted typed name
  static constexpr int MAX_SYMBOLS = 10;  // longest name kept

  // The cleaned text, at most maxSymbols code points; "" when nothing printable is left.
  // Malformed UTF-8 bytes are dropped.
  static std::string Sanitize(std::string_view typed, int maxSymbols = MAX_SYMBOLS);
  // What a finished entry leaves: the cleaned typed text, or the cleaned `previous` one when the
  // typed text is shorter than MIN_SYMBOLS (a slip of the keyboard keeps the earlier name).
  static std::string Accept(std::string_view typed, std::string_view previous);
  // The name a new hero gets: the cleaned title, or `fallback` when it is empty.
  static std::string OrDefault(std::string_view title, std::string_view fallback);

  static bool IsSpace(char32_t c);
  // Control characters and the invisible ones that reorder or hide text (bidirectional overrides,
  // zero-width space, byte-order mark). The zero-width joiner stays: emoji sequences need it.
  static bool IsRemoved(char32_t c);
};

}  // namespace lf

// UTF-8 text to Unicode code points and back: the text module's and text input's one decoder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lf {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code points of the text. A malformed sequence (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, a value past U+10FFFF) becomes one U+FFFD per bad byte, so bad
// input still shows where it is and never stops the decoder.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// Code points in the text, counted as DecodeUtf8 would.
int CountCodePoints(std::string_view text);

// Appends the UTF-8 form of the code point (U+FFFD for an invalid one).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace lf

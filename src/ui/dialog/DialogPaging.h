// Cutting a line of a conversation into pages: the part that fits is shown, the rest waits for the
// next tap. Cuts fall between whole UTF-8 characters only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lf {

struct DialogPage {
  std::string shown;  // what goes into the text widget now
  std::string rest;   // what follows on the next page, leading white space dropped; "" for none
};

// Byte length of the first `characters` code points of text, counted as the text decoder counts
// them (a malformed byte is one character), never more than the text.
std::size_t Utf8PrefixBytes(std::string_view text, int characters);

// Splits text after the first visibleCharacters characters. A count of 0 or below (nothing could
// be measured: no font) or at least the text's length shows the whole text, so paging always ends.
DialogPage PageText(std::string_view text, int visibleCharacters);

}  // namespace lf

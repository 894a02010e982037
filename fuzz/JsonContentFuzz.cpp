// The JSON reader of content files and the save reader's parser on any text: neither crashes, both
// accept exactly the same texts, and an accepted value is dumped and parsed back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "core/data/DocumentTape.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::optional<lf::Json> json;
  try {
    json = lf::json::Parse(text);
  } catch (const std::exception&) {
    // A number too large for a double is reported by an exception; the readers catch it.
  }
  std::string tapeError;
  const bool tapeAccepts = lf::DocumentTape::Parse(text, tapeError).has_value();
  if (tapeAccepts != json.has_value()) {
    std::fprintf(stderr, "the parsers disagree (tape: %s)\n", tapeError.c_str());
    __builtin_trap();
  }
  if (!json) return 0;
  const std::string dumped = lf::json::Dump(*json);
  const std::optional<lf::Json> again = lf::json::Parse(dumped);
  if (!again || lf::json::Dump(*again) != dumped) {
    std::fprintf(stderr, "a dumped value reads back differently: %s\n", dumped.c_str());
    __builtin_trap();
  }
  return 0;
}

// The readers of the configurable intervals used across the configuration assets on any text:
// neither they nor the operations on what they read crash or overflow.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/math/Range.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::optional<lf::Json> json;
  try {
    json = lf::json::Parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!json) return 0;
  lf::JsonErrors errors;
  const lf::JsonReader reader(*json, errors, "config.json");
  const lf::Range::Float floats = lf::Range::Float::Read(reader);
  floats.length();
  floats.Rate(0.5f);
  floats.Lerp(0.5f);
  const lf::Range::Int ints = lf::Range::Int::Read(reader);
  ints.length();
  ints.Lerp(0.5f);
  lf::Range::Vector3::Read(reader).Lerp(0.5f);
  return 0;
}

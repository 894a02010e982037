// The reader of a localisation table file on any text: it never crashes, and every fault is a
// reported error with its path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

#include "core/localization/LocalizatorData.h"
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
  lf::LocalizatorData data;
  data.categories.push_back(lf::LocalizatorData::Category::Read(lf::JsonReader(*json, errors, "table.json")));
  for (const lf::JsonError& error : errors.all()) {
    if (error.ToString().empty()) __builtin_trap();
  }
  data.DumpFields();
  data.MissingTexts();
  data.DuplicateTags();
  return 0;
}

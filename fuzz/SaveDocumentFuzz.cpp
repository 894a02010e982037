// The save reader on any text: it never crashes, and what it accepts the writer writes back in a
// form that it accepts again, reading to the same tree with nothing left to repair but the hero's
// first-entry placement (which lives in memory until the floor places the hero).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/data/Data.h"

namespace {

lf::Data Stored(lf::Data data) {
  for (lf::Data::Dungeon& dungeon : data.dungeons) {
    for (lf::Data::Hero& hero : dungeon.heroes) hero.location.ResetTrasition();
  }
  return data;
}

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  lf::Data::Stats::Load(text);
  const lf::LoadResult<lf::Data> first = lf::Data::Load(text);
  if (first.ok() != first.error.empty()) Fail("verdict and error disagree", first.error);
  if (!first.ok()) return 0;
  const std::string saved = first.value->Save();
  lf::Data::SaveCache cache;
  if (first.value->Save(&cache) != saved || first.value->Save(&cache) != saved) Fail("a save cache changed the text", saved);
  const lf::LoadResult<lf::Data> second = lf::Data::Load(saved);
  if (!second.ok()) Fail("a written document is refused", second.error);
  if (!(Stored(*second.value) == Stored(*first.value))) Fail("the tree changed in a save and a load", saved);
  if (second.value->Save() != saved) Fail("a second save differs", saved);
  if (!second.unknownKeys.empty()) Fail("the writer wrote an unknown key", second.unknownKeys.front());
  for (const std::string& repair : second.repairs) {
    if (repair.find("first entry") == std::string::npos) Fail("a repair survived a save", repair);
  }
  return 0;
}

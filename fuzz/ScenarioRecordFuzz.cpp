// The reader of the scenario records nested in a save (room and town state) on any text: it never
// crashes, and a record it accepts is written back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Data.h"

namespace {

// A record like the room scenarios': lists of elements and plain fields.
struct FuzzScenarioData : lf::Data::Scenario {
  std::vector<Element> items;
  std::vector<Element> creatures;
  bool completed = false;
  int wave = 0;
  float timer = 0.0f;

  bool operator==(const FuzzScenarioData& other) const {
    return items == other.items && creatures == other.creatures && completed == other.completed &&
           wave == other.wave && timer == other.timer;
  }

 protected:
  void WriteFields(lf::Json& object) const override {
    object["items"] = ToJson(items);
    object["creatures"] = ToJson(creatures);
    object["completed"] = completed;
    object["wave"] = wave;
    object["timer"] = lf::json::FromFloat(timer);
  }
  void ReadFields(const lf::JsonReader& object) override {
    items = ReadElements(object, "items");
    creatures = ReadElements(object, "creatures");
    completed = object.Bool("completed");
    wave = object.Int("wave");
    timer = object.Float("timer");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const lf::LoadResult<FuzzScenarioData> first = lf::Data::Scenario::Load<FuzzScenarioData>(text);
  if (!first.ok()) return 0;
  const std::string saved = static_cast<const lf::Data::Scenario&>(*first.value).Save();
  const lf::LoadResult<FuzzScenarioData> second = lf::Data::Scenario::Load<FuzzScenarioData>(saved);
  if (!second.ok() || !(*second.value == *first.value)) {
    std::fprintf(stderr, "a scenario record changed in a save and a load: %s\n%s\n", second.error.c_str(),
                 saved.c_str());
    __builtin_trap();
  }
  return 0;
}

// The value records the scenario configurations share: a pool of loot to lay out and a pack of
// monsters to spawn. Templates are named as in content/templates (items may also be catalogue
// names).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/math/Range.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Random;

struct ScenarioLoot {
  Range::Int count;                // how many items to lay out
  std::vector<std::string> items;  // the pool

  // A uniformly random entry of items; "" when there is none.
  std::string randomItem(Random& random) const;
  // {"count": {"min", "max"}, "items": [names]}; errors name the field.
  static ScenarioLoot Read(const JsonReader& reader);
};

struct ScenarioCreatures {
  float range = 2.0f;             // least distance kept between spawned monsters and obstacles
  Range::Int count;               // how many to spawn
  std::vector<std::string> list;  // creature templates

  // The first template of that name, or nothing.
  std::optional<std::string> FindCreatureByName(const std::string& name) const;
  // {"range", "count": {"min", "max"}, "list": [names]}.
  static ScenarioCreatures Read(const JsonReader& reader);
};

// Reading helpers of the scenario configurations.
namespace scenarioread {
// An array of strings; anything else in it is an error naming the entry.
std::vector<std::string> Names(const JsonReader& reader, std::string_view key);
// An array of ints at least `min`.
std::vector<int> Ints(const JsonReader& reader, std::string_view key, int min);
// {"min", "max"} with min <= max, both at least `least`; errors name the field.
Range::Int IntRange(const JsonReader& reader, std::string_view key, Range::Int fallback, int least = 0);
Range::Float FloatRange(const JsonReader& reader, std::string_view key, Range::Float fallback, float least = 0.0f);
// A float at least `least` (and at most `most`).
float FloatIn(const JsonReader& reader, std::string_view key, float fallback, float least, float most);
}  // namespace scenarioread

}  // namespace lf

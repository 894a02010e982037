/*
 * Reads the loot and creature records that scenario configurations share, and looks up or draws
 * names from them. The two Read methods start from a default record and pass its values as
 * fallbacks to the scenarioread helpers. Those report a bad value through the reader and still
 * return a result, so reading goes on: lists leave out the bad entry, while ranges and single
 * numbers go back to the fallback.
 */
#include "scenarios/base/RoomScenarioParts.h"

#include <limits>

#include "platform/random/Random.h"

namespace lf {

// A name repeated in the pool is drawn more often: with two of three entries alike, that item has
// a chance of 2 in 3.
std::string ScenarioLoot::randomItem(Random& random) const {
  if (items.empty()) return {};
  return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

ScenarioLoot ScenarioLoot::Read(const JsonReader& reader) {
  ScenarioLoot loot;
  loot.count = scenarioread::IntRange(reader, "count", loot.count);
  loot.items = scenarioread::Names(reader, "items");
  return loot;
}

std::optional<std::string> ScenarioCreatures::FindCreatureByName(const std::string& name) const {
  for (const std::string& entry : list) {
    if (entry == name) return entry;
  }
  return std::nullopt;
}

ScenarioCreatures ScenarioCreatures::Read(const JsonReader& reader) {
  ScenarioCreatures creatures;
  creatures.range = scenarioread::FloatIn(reader, "range", creatures.range, 0.0f, 100.0f);
  creatures.count = scenarioread::IntRange(reader, "count", creatures.count);
  creatures.list = scenarioread::Names(reader, "list");
  return creatures;
}

namespace scenarioread {

std::vector<std::string> Names(const JsonReader& reader, std::string_view key) {
  std::vector<std::string> names;
  reader.Array(key, [&](const JsonReader& entry, std::size_t) {
    // The type is tested before the text is taken, since get<std::string> throws on another JSON
    // type.
    if (entry.value().is_string() && !entry.value().get<std::string>().empty()) {
      names.push_back(entry.value().get<std::string>());
    } else {
      entry.Error("expected a template name");
    }
  });
  return names;
}

std::vector<int> Ints(const JsonReader& reader, std::string_view key, int min) {
  std::vector<int> values;
  reader.Array(key, [&](const JsonReader& entry, std::size_t) {
    // A number written as 3.0 is held as a float and refused, even though its value is whole.
    if (entry.value().is_number_integer() && entry.value().get<int>() >= min) {
      values.push_back(entry.value().get<int>());
    } else {
      entry.Error("expected a whole number of at least " + std::to_string(min));
    }
  });
  return values;
}

Range::Int IntRange(const JsonReader& reader, std::string_view key, Range::Int fallback, int least) {
  if (!reader.Has(key)) return fallback;
  const JsonReader object = reader.Object(key);
  // A bound left out comes from the fallback and is then checked against the other: with a
  // fallback of 1 to 4, giving only a min of 5 makes 5 to 4, which is refused.
  Range::Int range{object.Int("min", fallback.min), object.Int("max", fallback.max)};
  if (range.min < least || range.max < range.min) {
    reader.FieldError(key, "expected " + std::to_string(least) + " <= min <= max");
    return fallback;
  }
  return range;
}

Range::Float FloatRange(const JsonReader& reader, std::string_view key, Range::Float fallback, float least) {
  if (!reader.Has(key)) return fallback;
  const JsonReader object = reader.Object(key);
  Range::Float range{object.Float("min", fallback.min), object.Float("max", fallback.max)};
  // Written as negated tests so that NaN, for which >= is false, is refused too.
  if (!(range.min >= least) || !(range.max >= range.min)) {
    reader.FieldError(key, "expected " + std::to_string(least) + " <= min <= max");
    return fallback;
  }
  return range;
}

float FloatIn(const JsonReader& reader, std::string_view key, float fallback, float least, float most) {
  const float value = reader.Float(key, fallback);
  // Both ends are allowed, so a creature range of 0 or 100 passes. NaN is refused here as well.
  if (!(value >= least && value <= most)) {
    reader.FieldError(key, "expected a number from " + std::to_string(least) + " to " + std::to_string(most));
    return fallback;
  }
  return value;
}

}  // namespace scenarioread
}  // namespace lf

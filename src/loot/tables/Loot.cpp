/*
 * Draws item names from a weighted table and reads such tables from JSON. Drop and DropUnique both
 * start with Rolls, which decides whether there is any loot, and then pick with Walk on a number
 * between 0 and the total weight. They differ in whether a picked element stays in the pool.
 */
#include "loot/tables/Loot.h"

#include <cmath>

#include "platform/random/Random.h"

namespace lf {

namespace {

// The walk of one weighted draw: the index of the element picked by c, or -1 when the walk ends
// (c reached the total exactly, or every weight is 0).
template <typename Elements>
int Walk(const Elements& elements, float c) {
  // With weights 3 and 1, c = 2.5 picks index 0; c = 3.2 fails the first test, becomes 0.2 and
  // picks index 1. An element of weight 0 is never picked, since c does not fall below 0.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (c < elements[i].weight) return static_cast<int>(i);
    c -= elements[i].weight;
  }
  return -1;
}

}  // namespace

bool Loot::Rolls(Random& random) const {
  // The roll is always drawn, so the sequence of draws does not depend on the table's chance.
  float roll = random.Value();
  // A roll equal to the chance passes, which is why a chance of 0 needs its own test.
  if (!(chance > 0.0f) || roll > chance) return false;
  return !items.empty() && count > 0;
}

std::vector<std::string> Loot::Drop(Random& random) const {
  std::vector<std::string> result;
  if (!Rolls(random)) return result;
  float total = 0.0f;
  for (const Element& element : items) total += element.weight;
  for (int i = 0; i < count; ++i) {
    float c = total * random.Value();
    int picked = Walk(items, c);
    if (picked >= 0) result.push_back(items[static_cast<std::size_t>(picked)].item);
  }
  return result;
}

std::vector<std::string> Loot::DropUnique(Random& random) const {
  std::vector<std::string> result;
  if (!Rolls(random)) return result;
  // Picked elements are erased from a copy, so the table itself stays unchanged.
  std::vector<Element> copy = items;
  for (int i = 0; i < count && !copy.empty(); ++i) {
    // The total is summed again for each draw because the pool shrinks: once the 3 of weights 3
    // and 1 is gone, the total is 1.
    float total = 0.0f;
    for (const Element& element : copy) total += element.weight;
    float c = total * random.Value();
    int picked = Walk(copy, c);
    // A draw without a pick still uses up one of the count, so the loop ends even when all
    // remaining weights are 0.
    if (picked < 0) continue;
    result.push_back(copy[static_cast<std::size_t>(picked)].item);
    copy.erase(copy.begin() + picked);
  }
  return result;
}

Loot Loot::Read(const JsonReader& reader) {
  Loot loot;
  loot.range = reader.Float("range", loot.range);
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
  if (!(loot.range >= 0.0f) || !std::isfinite(loot.range)) reader.FieldError("range", "must be a finite number at least 0");
  loot.count = reader.Int("count", loot.count);
  if (loot.count < 0) reader.FieldError("count", "must be at least 0");
  loot.chance = reader.Float("chance", loot.chance);
  if (!(loot.chance >= 0.0f && loot.chance <= 1.0f)) reader.FieldError("chance", "must lie in 0..1");
  if (reader.Has("minQuality")) {
    std::string text = reader.String("minQuality");
    // Yellow is a quality that parses but is refused as a minimum, and it gets the same error as
    // an unknown word.
    if (auto quality = ParseQuality(text); quality && *quality != ItemQuality::Yellow) {
      loot.minQuality = *quality;
    } else {
      reader.FieldError("minQuality", "unknown quality \"" + text + "\" (White, Green, Violet or Orange)");
    }
  }
  reader.Array("items", [&](const JsonReader& element, std::size_t) {
    Element entry;
    entry.item = element.String("item", {}, Presence::Required);
    // A missing item is covered by the Required read; this catches one that is present but empty.
    if (element.Has("item") && entry.item.empty()) element.FieldError("item", "must name a template");
    // An entry without a weight counts as 1 here, although a default Element has weight 0.
    entry.weight = element.Float("weight", 1.0f);
    if (!(entry.weight >= 0.0f) || !std::isfinite(entry.weight)) element.FieldError("weight", "must be a finite number at least 0");
    loot.items.push_back(std::move(entry));
  });
  return loot;
}

}  // namespace lf

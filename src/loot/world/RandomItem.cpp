/*
 * Picks the template a random item turns into, from its own list first and from a catalogue set
 * otherwise.
 */
#include "loot/world/RandomItem.h"

#include "items/catalogue/ItemsResources.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

std::string RandomItem::Choose(Random& random, const ItemsResources* catalogue) const {
  // Holds pointers into `items`, valid because the list does not change during the call.
  std::vector<const std::string*> entries;
  for (const std::string& item : items) {
    if (!item.empty()) entries.push_back(&item);
  }
  // Blank entries take no share: "a", "", "b" gives each name one half. A name listed twice counts
  // twice.
  if (!entries.empty()) return *entries[static_cast<std::size_t>(random.Range(0, static_cast<int>(entries.size())))];
  if (!catalogue || set.empty()) return {};
  const ItemsSetConfig* found = catalogue->config().FindSet(set);
  if (!found) return {};
  const ItemConfig* drawn = catalogue->DrawFromSet(*found, random);
  return drawn ? drawn->name : std::string();
}

void RandomItem::Configure(const ComponentConfig& config) {
  Item::Configure(config);
  set = config.fields().String("set");
  config.fields().Array("items", [&](const JsonReader& entry, std::size_t) { items.push_back(entry.AsString()); });
  if (set.empty() && items.empty()) config.fields().Error("a random item needs a set or items");
}

}  // namespace lf

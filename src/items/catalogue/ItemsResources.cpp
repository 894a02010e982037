/*
 * Gives out item templates and generates new item records from them. RollFloorItems picks the
 * floor's set, lets DrawFromSet choose a template for each item and NewItem turn it into a record;
 * names are resolved through a cache in front of the catalogue. For each item the template is
 * drawn before its data is generated.
 */
#include "items/catalogue/ItemsResources.h"

#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace lf {

ItemsResources::ItemsResources(std::shared_ptr<const ItemsConfig> config) : config_(std::move(config)) {
  // Keeps config_ non-null, since the other methods dereference it without a test.
  if (!config_) config_ = std::make_shared<const ItemsConfig>();
}

std::shared_ptr<ItemsResources> ItemsResources::Load(Resources& resources, JsonErrors& errors) {
  std::shared_ptr<const ItemsConfig> config = resources.Load<ItemsConfig>(ItemsConfig::PATH, errors);
  if (!config) return nullptr;
  return std::make_shared<ItemsResources>(std::move(config));
}

const ItemConfig* ItemsResources::FindItemByName(std::string_view name) const {
  // Cached pointers lead into the catalogue that config_ keeps alive.
  if (auto it = cache_.find(std::string(name)); it != cache_.end()) return it->second;
  const ItemConfig* item = config_->GetItem(name);
  if (item) cache_.emplace(std::string(name), item);
  return item;
}

Data::Item ItemsResources::NewItem(const ItemConfig& item, Random& random, ItemQuality minQuality) {
  Data::Item record;
  record.name = item.name;
  record.condition = 0.0f;
  record.data = item.Generate(random, minQuality);
  record.recent = true;
  return record;
}

const ItemConfig* ItemsResources::DrawFromSet(const ItemsSetConfig& set, Random& random) const {
  // Only entries that name an item take part in the draw: an empty or unknown entry is never picked.
  std::vector<const ItemConfig*> items;
  items.reserve(set.items.size());
  for (const std::string& name : set.items) {
    if (name.empty()) continue;
    if (const ItemConfig* item = FindItemByName(name)) items.push_back(item);
  }
  if (items.empty()) return nullptr;
  // An item listed twice among four valid entries is picked half the time.
  return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

std::vector<Data::Item> ItemsResources::RollFloorItems(int floor, Random& random, int count,
                                                       ItemQuality minQuality) const {
  std::vector<Data::Item> items;
  const ItemsSetConfig* set = config_->GetSetForFloor(floor);
  // Must come before reserve: a negative count cast to size_t would be huge.
  if (!set || count <= 0) return items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ItemConfig* item = DrawFromSet(*set, random);
    if (!item) break;
    items.push_back(NewItem(*item, random, minQuality));
  }
  return items;
}

}  // namespace lf

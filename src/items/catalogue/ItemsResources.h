// The running game's access to the item catalogue: templates by name (cached), quality settings,
// and the generation of new copies as floors, loot and traders make them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/Data.h"
#include "items/catalogue/ItemsConfig.h"

namespace lf {

class Random;
class Resources;

class ItemsResources {
 public:
  explicit ItemsResources(std::shared_ptr<const ItemsConfig> config);

  // The catalogue read from content (ItemsConfig::PATH); nothing when it is missing or has errors,
  // which are appended to `errors` with file and field.
  static std::shared_ptr<ItemsResources> Load(Resources& resources, JsonErrors& errors);

  const ItemsConfig& config() const { return *config_; }

  // The template of that exact name, or nullptr. Hits are cached; misses are not.
  const ItemConfig* FindItemByName(std::string_view name) const;
  const ItemQualityConfig& GetQualityConfig(ItemQuality quality) const { return config_->GetQualityConfig(quality); }

  // A new inventory record of a catalogue item: condition 0, the generated data (equipment rolls
  // its stats from `minQuality`), `recent` set. Nothing is drawn for an item that is not equipment.
  static Data::Item NewItem(const ItemConfig& item, Random& random, ItemQuality minQuality);

  // One item of a set as a random item of that set makes it: an entry drawn uniformly among the
  // entries that name catalogue items (empty entries and unknown names are never drawn), then its
  // stats. nullptr (nothing drawn) for a set without such an entry.
  const ItemConfig* DrawFromSet(const ItemsSetConfig& set, Random& random) const;

  // `count` items generated as a floor (1-based) makes them: the floor's set, then per item one
  // DrawFromSet and NewItem. Empty when no set serves the floor.
  std::vector<Data::Item> RollFloorItems(int floor, Random& random, int count, ItemQuality minQuality) const;

 private:
  std::shared_ptr<const ItemsConfig> config_;
  mutable std::unordered_map<std::string, const ItemConfig*> cache_;
};

}  // namespace lf

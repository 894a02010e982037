// Describing the trader's stock.
#include "trade/TraderStock.h"

#include <utility>

#include "items/catalogue/ItemPreviewRenderer.h"
#include "items/catalogue/ItemsResources.h"

namespace lf {

// Turns the cells of the current inventory into item descriptions for the trade screen. Both
// pointers are borrowed, and without a text lookup each tag is returned as its own text.
TraderStock::TraderStock(const ItemsResources& resources, TextLookup text, ItemPreviewRenderer* renderer)
    : resources_(&resources), text_(std::move(text)), renderer_(renderer) {
  if (!text_) text_ = [](std::string_view tag) { return std::string(tag); };
}

// Counts cells, empty ones included, so an index below this number may still describe nothing.
int TraderStock::GetItemsCount() const { return static_cast<int>(inventory_.items.size()); }

std::optional<ItemInfo> TraderStock::DescribeItem(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= GetItemsCount()) return std::nullopt;
  const std::optional<Data::Item>& cell = inventory_.items[static_cast<std::size_t>(itemIndex)];
  if (Data::Inventory::IsFree(cell)) return std::nullopt;
  const ItemConfig* item = resources_->FindItemByName(cell->name);
  if (!item) return std::nullopt;
  ItemInfo info;
  info.slot = itemIndex;
  info.name = item->name;
  info.title = ItemTitle(*item, text_);
  info.description = ItemDescription(*item, text_);
  info.price = item->price;
  // Other goods are done here: they have no stats, and their quality is taken at 0 points.
  if (!item->isEquipment()) {
    info.equipFlag = EquipFlag::NonEquipable;
    info.quality = item->GetQuality(0);
    return info;
  }
  info.equipFlag = EquipFlag::Unequipped;
  if (std::optional<Data::Stats> stats = item->GetStats(cell->data)) info.stats = *stats;
  // The order matters: quality comes from the points of the stats just read, and the full title,
  // which replaces the plain one, needs that quality. Without stats the defaults in info are used.
  info.quality = item->GetQuality(info.stats.points());
  info.title = ItemFullTitle(*item, info.quality, text_);
  if (item->isWeapon()) info.weaponType = item->equipment->type;
  return info;
}

std::optional<ItemInfo> TraderStock::GetItemInfo(int itemIndex, TextureHandle texture) {
  std::optional<ItemInfo> info = DescribeItem(itemIndex);
  if (info && renderer_ && texture) {
    // A description exists only if the catalogue knew the item, so this second lookup is
    // dereferenced without a test.
    renderer_->Render(*resources_->FindItemByName(info->name), texture);
  }
  return info;
}

}  // namespace lf

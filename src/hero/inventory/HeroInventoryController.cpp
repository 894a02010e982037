/*
 * Applies inventory, trade and repair actions to the hero's record and tells the host what to
 * show, play or spawn. A backpack cell index is the key throughout: the record gives the cell, its
 * name finds the catalogue entry, and worn slots refer to cells by the same index. That is why
 * removal takes an item off first and sorting rewrites the worn slots. Deals check everything
 * against the current record before they change money or cells. Init must come first, as most
 * methods use its pointers unchecked.
 */
#include "hero/inventory/HeroInventoryController.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "items/catalogue/ItemPreviewRenderer.h"
#include "items/catalogue/ItemPricing.h"
#include "platform/random/Random.h"

namespace lf {
namespace {

constexpr float SPOTS_STEP = 0.2f;

// The sum is formed in the wider type, where it cannot overflow, and then clamped: 2147483600 +
// 100 gives 2147483647 instead of wrapping to a negative amount.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Only addresses are kept, so the hero, resources, host, stats and random source must outlive this
// controller's use. The renderer may be null; previews are then not drawn.
void HeroInventoryController::Init(Data::Hero& hero, const ItemsResources& resources, HeroInventoryHost& host,
                                   HeroStatsController& stats, Random& random, TextLookup text,
                                   ItemPreviewRenderer* renderer) {
  hero_ = &hero;
  resources_ = &resources;
  host_ = &host;
  stats_ = &stats;
  random_ = &random;
  // Without a lookup, a tag stands for its own text, so text_ can be called without a check.
  text_ = text ? std::move(text) : TextLookup([](std::string_view tag) { return std::string(tag); });
  renderer_ = renderer;
}

std::string HeroInventoryController::Text(std::string_view tag) const { return text_(tag); }

// Before Init the count is 0, which makes GetItemData refuse every index without touching hero_.
int HeroInventoryController::GetItemsCount() const { return hero_ ? static_cast<int>(hero_->inventory.items.size()) : 0; }
int HeroInventoryController::GetCoins() const { return hero_ ? hero_->money : 0; }
bool HeroInventoryController::CheckMoney(int amount) const { return hero_ && hero_->money >= amount; }

// The pointer leads into the backpack's own vector, so it must not be used after the cell is
// removed or the cells are sorted; callers that need the record longer copy it.
const Data::Item* HeroInventoryController::GetItemData(int index) const {
  if (index < 0 || index >= GetItemsCount()) return nullptr;
  const std::optional<Data::Item>& cell = hero_->inventory.items[static_cast<std::size_t>(index)];
  return Data::Inventory::IsFree(cell) ? nullptr : &*cell;
}

// A non-null result also proves that GetItemData finds a record at this index, which is why
// callers dereference that one without a test. Null means a bad index, a free cell or an unknown
// name.
const ItemConfig* HeroInventoryController::GetItem(int index) const {
  const Data::Item* record = GetItemData(index);
  return record ? resources_->FindItemByName(record->name) : nullptr;
}

// Checks a description held by a screen against the present cell, since the item may have moved or
// gone in the meantime. Only the name is compared, so two items of the same name are not told
// apart.
bool HeroInventoryController::CellHolds(int index, const std::string& name) const {
  const Data::Item* record = GetItemData(index);
  return record && !name.empty() && record->name == name;
}

// Builds the description in order of dependence: the stats give the quality, the quality gives
// title and price, and price and wear give the repair price. Reordering these lines would price an
// item by a default quality.
std::optional<ItemInfo> HeroInventoryController::DescribeItem(int itemIndex) const {
  const Data::Item* record = GetItemData(itemIndex);
  if (!record) return std::nullopt;
  const ItemConfig* item = resources_->FindItemByName(record->name);
  if (!item) return std::nullopt;
  // Every field starts from the record's default, never from what a caller held before.
  ItemInfo info;
  info.slot = itemIndex;
  info.name = item->name;
  info.title = ItemTitle(*item, text_);
  info.description = ItemDescription(*item, text_);
  // The record counts wear and the screen shows what is left: 0.25 becomes 0.75.
  info.condition = 1.0f - record->condition;
  info.recent = record->recent;
  // Items that cannot be worn leave here with repair price 0, which RepairItem takes as a refusal.
  if (!item->isEquipment()) {
    info.equipFlag = EquipFlag::NonEquipable;
    info.quality = item->GetQuality(0);
    info.price = HeroSellPrice(resources_->config(), *item, info.quality);
    info.repairPrice = 0;
    return info;
  }
  info.equipFlag = hero_->IsEquipped(itemIndex) ? EquipFlag::Equipped : EquipFlag::Unequipped;
  if (std::optional<Data::Stats> stats = item->GetStats(record->data)) info.stats = *stats;
  info.quality = item->GetQuality(info.stats.points());
  info.title = ItemFullTitle(*item, info.quality, text_);
  info.price = HeroSellPrice(resources_->config(), *item, info.quality);
  info.repairPrice = RepairPrice(record->condition, info.price);
  if (item->kind == ItemKind::Weapon) info.weaponType = item->equipment->type;
  return info;
}

std::optional<ItemInfo> HeroInventoryController::GetItemInfo(int itemIndex, TextureHandle texture) {
  std::optional<ItemInfo> info = DescribeItem(itemIndex);
  // The second lookup cannot fail, because a description exists only when the catalogue knows the
  // item in this cell.
  if (info && renderer_ && texture) renderer_->Render(*GetItem(itemIndex), texture);
  return info;
}

std::optional<ItemInfo> HeroInventoryController::GetItemInfoWithSelection(int itemIndex, TextureHandle texture) {
  std::optional<ItemInfo> info = GetItemInfo(itemIndex, texture);
  // The flag is cleared after the description was copied, so the returned one still says the item
  // is new and only the next one does not.
  if (info) hero_->inventory.items[static_cast<std::size_t>(itemIndex)]->recent = false;
  return info;
}

void HeroInventoryController::GetHeroView(TextureHandle texture) {
  if (host_) host_->ShowHeroView(texture);
}

void HeroInventoryController::ReleaseHeroView() {
  if (host_) host_->HideHeroView();
}

HeroStats HeroInventoryController::GetHeroStats() const {
  const HeroStatsController::Derived d = stats_->Compute();
  HeroStats stats;
  stats.title = hero_->title;
  stats.level = d.level;
  stats.expLeft = d.expLeft;
  stats.strength = d.totals.strength;
  stats.dexterity = d.totals.dexterity;
  stats.vitality = d.totals.vitality;
  stats.damage = d.damage;
  stats.critDamage = d.critDamage;
  stats.crit = d.crit;
  stats.dodge = d.dodge;
  // Health is kept as a rate: with a maximum of 120 and a rate of 0.5 the pair is 60 and 120.
  stats.health = {d.health * host_->healthRate(), d.health};
  stats.armor = d.armor;
  stats.energy = {host_->energy(), host_->maxEnergy()};
  return stats;
}

// The record is changed before the host is told, so the host finds the item already worn. Nothing
// happens if the host has no slot for this kind of equipment.
void HeroInventoryController::EquipItem(int itemIndex) {
  const ItemConfig* item = GetItem(itemIndex);
  if (!item || !item->isEquipment()) return;
  const int slotIndex = host_->FindEquipmentSlot(item->equipment->slot);
  if (slotIndex < 0) return;
  hero_->Equip(itemIndex, slotIndex);
  host_->OnEquipped(slotIndex, *item, *GetItemData(itemIndex));
  host_->PlayClip(item->useClip);
}

void HeroInventoryController::UnequipSlot(int slotIndex) {
  hero_->Unequip(slotIndex);
  host_->OnUnequipped(slotIndex);
}

// The item stays in its cell, so it can still be looked up afterwards for its sound.
void HeroInventoryController::UnequipItem(int itemIndex) {
  const int slotIndex = hero_->GetEquipmentSlot(itemIndex);
  if (slotIndex < 0) return;
  UnequipSlot(slotIndex);
  if (const ItemConfig* item = GetItem(itemIndex)) host_->PlayClip(item->interractClip);
}

// The worn slot is released first, since it refers to the cell by index and would otherwise point
// at an emptied one. No update event is raised here; DropItem, UseItem and SellItem raise it after
// their own work.
void HeroInventoryController::RemoveItem(int index) {
  if (!GetItemData(index)) return;
  const int slotIndex = hero_->GetEquipmentSlot(index);
  if (slotIndex >= 0) UnequipSlot(slotIndex);
  hero_->inventory.RemoveItem(index);
}

void HeroInventoryController::DropItem(int itemIndex) {
  const ItemConfig* item = GetItem(itemIndex);
  // An item the catalogue does not know cannot lie in the world; it stays in the backpack.
  if (!item) return;
  // A copy, because the cell is emptied before the record is handed to the host.
  const Data::Item record = *GetItemData(itemIndex);
  RemoveItem(itemIndex);
  const std::vector<glm::vec3> spots = host_->GetSpotsAround(0.0f, host_->interactionRange(), SPOTS_STEP);
  const glm::vec3 position =
      spots.empty() ? host_->position() : spots[static_cast<std::size_t>(random_->Range(0, static_cast<int>(spots.size())))];
  host_->SpawnItem(*item, record, position);
  onInventoryUpdated.Raise(*this);
}

// Spreads the items by drawing spots without putting them back. With 3 spots and 5 items, the
// first three land apart, then the list is refilled and the last two share spots with earlier
// ones.
void HeroInventoryController::DropItems() {
  std::vector<glm::vec3> spots = host_->GetSpotsAround(itemsDropRange.min, itemsDropRange.max, SPOTS_STEP);
  // Guarantees at least one spot, so the draw below always has something to choose from.
  if (spots.empty()) spots.push_back(host_->position());
  std::vector<glm::vec3> left = spots;
  // Going forward relies on RemoveItem leaving the other cells at their indices; if they moved up,
  // the loop would skip one after each removal.
  for (int index = 0; index < GetItemsCount(); ++index) {
    const Data::Item* cell = GetItemData(index);
    if (!cell) continue;
    const Data::Item record = *cell;
    const ItemConfig* item = resources_->FindItemByName(record.name);
    // A name the catalogue does not know cannot lie in the world: it stays in the backpack rather
    // than being lost.
    if (!item) continue;
    RemoveItem(index);
    if (left.empty()) left = spots;
    const std::size_t pick = static_cast<std::size_t>(random_->Range(0, static_cast<int>(left.size())));
    const glm::vec3 position = left[pick];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    host_->SpawnItem(*item, record, position);
  }
}

bool HeroInventoryController::UseItem(int itemIndex) {
  const ItemConfig* item = GetItem(itemIndex);
  if (!item) return false;
  if (item->isSupply()) {
    // A supply leaves the backpack only if the host reports it as used. The answer to the caller
    // is a separate flag, so an unused supply can still close the screen.
    const HeroInventoryHost::SupplyUse use = host_->UseSupply(*item);
    if (use.used) {
      RemoveItem(itemIndex);
      host_->PlayClip(item->useClip);
      onInventoryUpdated.Raise(*this);
    }
    return use.interactive;
  }
  if (item->kind == ItemKind::QuestItem) {
    // The quest item is not removed here; the host gets it and the screen closes.
    host_->UseQuestItem(*item);
    return true;
  }
  return false;
}

// Sorts indices rather than cells, so the same order yields the map for the worn slots. For sort
// orders 5, empty, 2, 5 the order is 2, 0, 3, 1; the item from cell 3 lands in cell 2, and a slot
// wearing it is changed from 3 to 2.
void HeroInventoryController::SortItems() {
  std::vector<std::optional<Data::Item>>& cells = hero_->inventory.items;
  const int count = static_cast<int>(cells.size());
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::vector<const ItemConfig*> items(static_cast<std::size_t>(count));
  // Looked up once before sorting, while the cells are still in place; the comparator reads only
  // this table.
  for (int i = 0; i < count; ++i) items[static_cast<std::size_t>(i)] = GetItem(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const ItemConfig* ia = items[static_cast<std::size_t>(a)];
    const ItemConfig* ib = items[static_cast<std::size_t>(b)];
    if (!ia || !ib) {
      if (ia != nullptr) return true;  // an existing item goes before a missing one
      if (ib != nullptr) return false;
      return a < b;  // missing ones keep their order (empty cells and unknown names alike)
    }
    if (ia->sortOrder != ib->sortOrder) return ia->sortOrder < ib->sortOrder;
    // Equal sort orders fall back to the old index, because std::sort does not keep the order of
    // equals by itself.
    return a < b;
  });
  std::vector<int> newIndex(static_cast<std::size_t>(count), -1);
  std::vector<std::optional<Data::Item>> sorted;
  sorted.reserve(cells.size());
  for (int position = 0; position < count; ++position) {
    const int old = order[static_cast<std::size_t>(position)];
    newIndex[static_cast<std::size_t>(old)] = position;
    sorted.push_back(std::move(cells[static_cast<std::size_t>(old)]));
  }
  // Re-point every worn record in one pass through the old-to-new map (relocating one record at a
  // time could move a record twice); a record that pointed at an empty cell is dropped.
  std::vector<int> dropped;
  std::vector<Data::Hero::Slot> equipments;
  for (const Data::Hero::Slot& slot : hero_->equipments) {
    // The test reads the sorted list, since the old cells have been moved from by now. The bounds
    // come first because the index is used to look into newIndex.
    const bool valid = slot.item >= 0 && slot.item < count && !Data::Inventory::IsFree(sorted[static_cast<std::size_t>(newIndex[static_cast<std::size_t>(slot.item)])]);
    if (valid) {
      equipments.push_back({slot.slot, newIndex[static_cast<std::size_t>(slot.item)]});
    } else {
      dropped.push_back(slot.slot);
    }
  }
  cells = std::move(sorted);
  hero_->equipments = std::move(equipments);
  // The host is told only after cells and slots are both stored, so it never sees new cells with
  // old indices.
  for (int slotIndex : dropped) host_->OnUnequipped(slotIndex);
  onInventoryUpdated.Raise(*this);
}

bool HeroInventoryController::BuyItem(const ItemInfo& info) {
  const ItemConfig* item = resources_->FindItemByName(info.name);
  // A negative list price counts as 0, so buying can never add money.
  if (!item) return false;
  // The trader's price is the list price; it is taken from the catalogue now, not from the screen.
  const int price = std::max(item->price, 0);
  if (hero_->money < price || hero_->inventory.isFull()) return false;
  if (hero_->inventory.AddItem(item->name, 0.0f, std::string(), false) < 0) return false;
  // Paid only once the item has a cell; every refusal above leaves the money as it was.
  hero_->money -= price;
  onInventoryUpdated.Raise(*this);
  return true;
}

// The price comes from a fresh description, not from the one passed in, so wear since the screen
// was drawn counts. An item worth 0 or less cannot be sold.
bool HeroInventoryController::SellItem(const ItemInfo& info) {
  if (!CellHolds(info.slot, info.name)) return false;
  const std::optional<ItemInfo> current = DescribeItem(info.slot);
  if (!current || current->price <= 0) return false;
  hero_->money = SaturatingAdd(hero_->money, current->price);
  RemoveItem(info.slot);
  onInventoryUpdated.Raise(*this);
  return true;
}

bool HeroInventoryController::RepairItem(const ItemInfo& info) {
  if (!CellHolds(info.slot, info.name)) return false;
  const std::optional<ItemInfo> current = DescribeItem(info.slot);
  if (!current || current->repairPrice <= 0 || hero_->money < current->repairPrice) return false;
  hero_->money -= current->repairPrice;
  // Wear 0 is full condition. The price was worked out from the old wear, so this has to follow
  // the payment.
  hero_->inventory.items[static_cast<std::size_t>(info.slot)]->condition = 0.0f;
  onInventoryUpdated.Raise(*this);
  // Described again, because the earlier description still holds the worn condition and its repair
  // price.
  host_->OnItemRepaired(*DescribeItem(info.slot));
  return true;
}

std::vector<int> HeroInventoryController::FindItems(ItemKind kind) const {
  std::vector<int> cells;
  for (int i = 0; i < GetItemsCount(); ++i) {
    if (const ItemConfig* item = GetItem(i); item && item->kind == kind) cells.push_back(i);
  }
  return cells;
}

bool HeroInventoryController::CheckItems(const std::vector<std::string>& names) const {
  for (int i = 0; i < GetItemsCount(); ++i) {
    const Data::Item* record = GetItemData(i);
    if (record && std::find(names.begin(), names.end(), record->name) != names.end()) return true;
  }
  return false;
}

// Results are grouped by the order of the names, not of the cells: for names a, b and cells b, a,
// b the answer is 1, 0, 2. A name listed twice gives its cells twice.
std::vector<int> HeroInventoryController::FindItems(const std::vector<std::string>& names) const {
  std::vector<int> cells;
  for (const std::string& name : names) {
    for (int i = 0; i < GetItemsCount(); ++i) {
      if (CellHolds(i, name)) cells.push_back(i);
    }
  }
  return cells;
}

// Announces an item that was picked up, with its sound, title and quality colour; it puts nothing
// into the backpack, which is the work of AddItem.
void HeroInventoryController::PickUp(const ItemConfig& item, const Data::Item& record) {
  host_->PlayClip(item.interractClip);
  const ItemQuality quality = item.GetQualityOfData(record.data);
  host_->ShowPickUp(ItemFullTitle(item, quality, text_), resources_->GetQualityConfig(quality).color);
  onInventoryUpdated.Raise(*this);
}

// A negative result means the item was not stored. No update event is raised here.
int HeroInventoryController::AddItem(const Data::Item& record) {
  if (record.name.empty()) return -1;
  return hero_->inventory.AddItem(record.name, record.condition, record.data, record.recent);
}

// Wear grows towards 1, where the item breaks: 0.75 plus 0.125 gives 0.875 and the item survives,
// another 0.125 gives 1 and it is removed. True means the item is still there; a free cell or bad
// index gives false, just like a break.
bool HeroInventoryController::ApplyDamageOnItem(int index, float amount) {
  const Data::Item* record = GetItemData(index);
  if (!record) return false;
  Data::Item& cell = *hero_->inventory.items[static_cast<std::size_t>(index)];
  cell.condition += amount;
  if (cell.condition < 1.0f) return true;
  // Broken: off the hero first (the view still sees its record), then out of the backpack.
  const int slotIndex = hero_->GetEquipmentSlot(index);
  if (slotIndex >= 0) UnequipSlot(slotIndex);
  hero_->inventory.RemoveItem(index);
  host_->PlayClip(ITEM_BROKEN_CLIP);
  onInventoryUpdated.Raise(*this);
  return false;
}

// The amount comes from the catalogue entry, so an item with an unknown name does not wear and
// gives false, although it stays in its cell.
bool HeroInventoryController::Wear(int index) {
  const ItemConfig* item = GetItem(index);
  if (!item) return false;
  return ApplyDamageOnItem(index, item->WearStep());
}

}  // namespace lf

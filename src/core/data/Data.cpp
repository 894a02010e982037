// The operations on the save records (their JSON form is in DataWriter.cpp and DataReader.cpp).
#include "core/data/Data.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace lf {

// ---- Stats

int Data::Stats::operator[](int key) const {
  // Any key but 0, 1 and 2 reads as 0, so an unknown stat counts as having no points.
  switch (key) {
    case 0: return strength;
    case 1: return dexterity;
    case 2: return vitality;
    default: return 0;
  }
}

// A short array leaves the remaining stats at their defaults, and entries after the third are
// ignored: {5, 7} sets strength 5 and dexterity 7 only.
Data::Stats Data::Stats::FromArray(std::span<const int> array) {
  Stats stats;
  if (array.size() > 0) stats.strength = array[0];
  if (array.size() > 1) stats.dexterity = array[1];
  if (array.size() > 2) stats.vitality = array[2];
  return stats;
}

std::string Data::Stats::ToString() const {
  return "[Stats str: " + std::to_string(strength) + ", dex: " + std::to_string(dexterity) +
         ", vit: " + std::to_string(vitality) + "]";
}

// ---- Inventory

Data::Inventory::Inventory(int capacity) : items(static_cast<std::size_t>(std::max(capacity, 0))) {
  // The initializer above runs before this check, so it clamps by itself: a negative capacity
  // converted to an unsigned size would ask for an enormous array.
  assert(capacity >= 0);
}

// An inventory without cells counts as full, which agrees with AddItem returning -1 for it.
bool Data::Inventory::isFull() const {
  return std::none_of(items.begin(), items.end(), IsFree);
}

// The item goes into the first free cell, so a gap left by RemoveItem is filled before later
// cells. Returns the cell's index, or -1 with nothing stored when no cell is free.
int Data::Inventory::AddItem(std::string name, float condition, std::string data, bool recent) {
  const auto free = std::find_if(items.begin(), items.end(), IsFree);
  if (free == items.end()) return -1;
  *free = Item{std::move(name), condition, recent, std::move(data)};
  return static_cast<int>(free - items.begin());
}

// Empties the cell without erasing it, so the other items keep their indices and the capacity
// stays the same. The hero's equipment records are not touched here.
void Data::Inventory::RemoveItem(int index) {
  assert(index >= 0 && static_cast<std::size_t>(index) < items.size());
  // Repeats the assert's condition for builds where asserts are compiled out; there a bad index
  // does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  items[static_cast<std::size_t>(index)].reset();
}

void Data::Inventory::RemoveItem(const Item& item) {
  for (std::optional<Item>& cell : items) {
    // Compares addresses, not contents, so of two identical items the right one goes, and a copy
    // of an item removes nothing. The caller's reference must not be used after the reset, as the
    // item it names is gone.
    if (cell && &*cell == &item) {
      cell.reset();
      return;
    }
  }
}

// ---- Town

void Data::Town::Portal::Enable(int level, int room, glm::vec3 position) {
  // Enabling a portal that is already active overwrites its place; it holds one at a time.
  this->level = level;
  this->room = room;
  this->position = position;
  active = true;
}

// ---- Room

float Data::Room::Coordinate::SqrDistance(const Coordinate& a, const Coordinate& b) {
  // In double: the difference of two ints may not fit an int.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  // No square root is taken: (0, 0) and (3, 4) give 25 here and 5 from Distance.
  return static_cast<float>(dx * dx + dy * dy);
}

float Data::Room::Coordinate::Distance(const Coordinate& a, const Coordinate& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Gives the neighbour's coordinate, not the room itself; GetRoomByCoordinate finds that. Empty
// when no connection leads in this direction.
std::optional<Data::Room::Coordinate> Data::Room::GetConnectedRoomCoordinate(Direction direction) const {
  for (const Connection& connection : connections) {
    if (connection.direction == direction) return connection.coordinate;
  }
  return std::nullopt;
}

// ---- Level

namespace {

// Shared by the const and plain lookups below: the return type follows the container, giving
// `const Room*` or `Room*`. The `front()` is only inspected for its type and never called, so an
// empty floor is fine and yields null. The pointer leads into the floor's own rooms.
template <typename Rooms, typename Match>
auto FindRoom(Rooms& rooms, Match match) -> decltype(&rooms.front()) {
  const auto found = std::find_if(rooms.begin(), rooms.end(), match);
  return found == rooms.end() ? nullptr : &*found;
}

}  // namespace

Data::Room* Data::Level::GetRoomById(int id) {
  return FindRoom(rooms, [id](const Room& room) { return room.id == id; });
}

const Data::Room* Data::Level::GetRoomById(int id) const {
  return FindRoom(rooms, [id](const Room& room) { return room.id == id; });
}

Data::Room* Data::Level::GetRoomByCoordinate(const Room::Coordinate& coordinate) {
  return FindRoom(rooms, [&coordinate](const Room& room) { return room.coordinate == coordinate; });
}

const Data::Room* Data::Level::GetRoomByCoordinate(const Room::Coordinate& coordinate) const {
  return FindRoom(rooms, [&coordinate](const Room& room) { return room.coordinate == coordinate; });
}

// With several rooms of the type, the first in the list is returned.
Data::Room* Data::Level::GetRoomByType(Room::Type type) {
  return FindRoom(rooms, [type](const Room& room) { return room.type == type; });
}

const Data::Room* Data::Level::GetRoomByType(Room::Type type) const {
  return FindRoom(rooms, [type](const Room& room) { return room.type == type; });
}

// ---- Hero

void Data::Hero::Progress::SetMaxDungeonLevel(int level) { maxDungeonLevel = std::max(maxDungeonLevel, level); }

void Data::Hero::Location::MoveToLevel(int level) {
  // The floor being left has to be noted before `level` is overwritten: going from 2 to 3 leaves 2
  // in the transition and 3 in `level`. The moves to the town below depend on the same order.
  transition = Transition{this->level, false, std::nullopt};
  this->level = level;
}

void Data::Hero::Location::MoveToTown() {
  transition = Transition{level, false, std::nullopt};
  level = TOWN;
}

void Data::Hero::Location::Resurrect() {
  // Differs from MoveToTown only in the flag, which lets a reader of the transition tell a
  // resurrection from a walk.
  transition = Transition{level, true, std::nullopt};
  level = TOWN;
}

void Data::Hero::Location::TeleportToTown(int room, glm::vec3 point) {
  // Carries a room and a point along with the floor left, where MoveToTown leaves the teleport
  // empty.
  transition = Transition{level, false, Teleport{room, point}};
  level = TOWN;
}

void Data::Hero::Location::TeleportToDungeon(int level, int room, glm::vec3 point) {
  // The origin is written as the town whatever `level` held before, so this is for a hero who is
  // in the town.
  transition = Transition{TOWN, false, Teleport{room, point}};
  this->level = level;
}

void Data::Hero::Equip(int item, int slot) {
  // Clearing the slot first keeps at most one record per slot, which is why Unequip can stop at
  // the first match.
  Unequip(slot);
  equipments.push_back(Slot{slot, item});
}

void Data::Hero::Unequip(int slot) {
  const auto found =
      std::find_if(equipments.begin(), equipments.end(), [slot](const Slot& record) { return record.slot == slot; });
  if (found != equipments.end()) equipments.erase(found);
}

bool Data::Hero::IsEquipped(int item) const {
  return std::any_of(equipments.begin(), equipments.end(), [item](const Slot& record) { return record.item == item; });
}

// Rewrites the item number in place, so the slot is kept: with item 4 in slot 1, a move from 4 to
// 9 leaves item 9 in slot 1. Does nothing when `from` is not equipped.
void Data::Hero::RelocateEquippedItem(int from, int to) {
  const auto found =
      std::find_if(equipments.begin(), equipments.end(), [from](const Slot& record) { return record.item == from; });
  if (found != equipments.end()) found->item = to;
}

// Returns -1 for an item that is not equipped.
int Data::Hero::GetEquipmentSlot(int item) const {
  const auto found =
      std::find_if(equipments.begin(), equipments.end(), [item](const Slot& record) { return record.item == item; });
  return found == equipments.end() ? -1 : found->slot;
}

// ---- Dungeon

Data::Dungeon::Dungeon(int levelsCount) : levels(static_cast<std::size_t>(std::max(levelsCount, 0))) {
  // The floors start as empty optionals; AddLevel fills them one by one.
  assert(levelsCount >= 0);
}

// Needs a hero at `heroIndex`; a dungeon gets its first one in StartGame.
Data::Hero& Data::Dungeon::hero() {
  assert(heroIndex >= 0 && static_cast<std::size_t>(heroIndex) < heroes.size() && "the dungeon has no such hero");
  return heroes[static_cast<std::size_t>(heroIndex)];
}

const Data::Hero& Data::Dungeon::hero() const {
  assert(heroIndex >= 0 && static_cast<std::size_t>(heroIndex) < heroes.size() && "the dungeon has no such hero");
  return heroes[static_cast<std::size_t>(heroIndex)];
}

// The floor of the current hero's location, which may still be an empty optional if AddLevel has
// not filled it.
std::optional<Data::Level>& Data::Dungeon::level() {
  // With no floors the upper bound below would be -1, under the lower bound 0, which std::clamp
  // does not allow.
  assert(!levels.empty() && "the dungeon has no floors");
  const int last = static_cast<int>(levels.size()) - 1;
  // Out-of-range levels fall on the nearest floor: with 10 floors, level 12 gives index 9 and a
  // negative level gives index 0.
  return levels[static_cast<std::size_t>(std::clamp(hero().location.level, 0, last))];
}

const std::optional<Data::Level>& Data::Dungeon::level() const {
  assert(!levels.empty() && "the dungeon has no floors");
  const int last = static_cast<int>(levels.size()) - 1;
  return levels[static_cast<std::size_t>(std::clamp(hero().location.level, 0, last))];
}

// Replaces whatever the floor held, so room pointers taken from the old one go stale. The number
// of floors stays as the constructor set it.
void Data::Dungeon::AddLevel(Level level, int index) {
  assert(index >= 0 && static_cast<std::size_t>(index) < levels.size() && "no such floor");
  levels[static_cast<std::size_t>(index)] = std::move(level);
}

// Does not look for an existing quest with the same id; GetQuest would return the earlier one.
Data::Quest& Data::Dungeon::AddQuest(std::string id) {
  quests.push_back(Quest{std::move(id), 0.0f, false});
  return quests.back();
}

// Null when no quest has this id, so callers can use it to test whether the quest was added.
Data::Quest* Data::Dungeon::GetQuest(std::string_view id) {
  const auto found = std::find_if(quests.begin(), quests.end(), [id](const Quest& quest) { return quest.id == id; });
  return found == quests.end() ? nullptr : &*found;
}

const Data::Quest* Data::Dungeon::GetQuest(std::string_view id) const {
  const auto found = std::find_if(quests.begin(), quests.end(), [id](const Quest& quest) { return quest.id == id; });
  return found == quests.end() ? nullptr : &*found;
}

// ---- Data

Data::Data(int slots) : dungeons(static_cast<std::size_t>(std::max(slots, 0))) { assert(slots >= 0); }

Data::Dungeon& Data::dungeon() {
  assert(selectedSlot >= 0 && static_cast<std::size_t>(selectedSlot) < dungeons.size() && "no such slot");
  return dungeons[static_cast<std::size_t>(selectedSlot)];
}

const Data::Dungeon& Data::dungeon() const {
  assert(selectedSlot >= 0 && static_cast<std::size_t>(selectedSlot) < dungeons.size() && "no such slot");
  return dungeons[static_cast<std::size_t>(selectedSlot)];
}

void Data::StartGame(Hero hero, int slot, int levelsCount) {
  assert(slot >= 0 && static_cast<std::size_t>(slot) < dungeons.size() && "no such slot");
  selectedSlot = slot;
  Dungeon& game = dungeons[static_cast<std::size_t>(slot)];
  // Assigning a fresh dungeon drops the slot's earlier game entirely. It has to come before the
  // hero is added, or the hero would be dropped with it.
  game = Dungeon(levelsCount);
  game.heroes.push_back(std::move(hero));
}

}  // namespace lf

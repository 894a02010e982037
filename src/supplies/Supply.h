// A consumable of the backpack seen as what it does: the catalogue entry's kind picks the use
// (potion, bandage, food, elixir, scroll, horn) and its numbers are the entry's supply values.
#pragma once

#include <cstddef>
#include <string>

namespace lf {

class HeroController;
struct ItemConfig;

class Supply {
 public:
  // `item` must be a supply (ItemConfig::isSupply) and outlive this object.
  explicit Supply(const ItemConfig& item);

  // Whether using it starts something in the world, so that the inventory screen closes (the scrolls).
  bool interactive() const;
  // Uses the item on a living hero; true when it was used up (the inventory then empties its cell).
  bool Use(HeroController& hero) const;

  // The item's line at `index` (a localisation tag), or "" beyond its list.
  static std::string Phrase(const ItemConfig& item, std::size_t index);
  // The hero says that line in the current language; nothing when the item has no such line.
  static void SayLine(HeroController& hero, const ItemConfig& item, std::size_t index);

 private:
  const ItemConfig& item_;
};

}  // namespace lf

// The loose items of one location (a dungeon room or the town), kept on the location's node: an
// item joins through AddItem (it becomes the location's child and one of its interactable
// elements) and leaves the list when it is removed from the world or destroyed with the room.
#pragma once

#include <vector>

#include "core/data/Data.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Item;
class Location;
class WorldItems;

class LocationItems : public Component {
 public:
  Event<Item&> onItemAdded;

  // The list of that location, created on first use.
  static LocationItems& Of(Location& location);

  // Makes the location the item's parent (keeping its world placement), follows its removal, calls
  // item.Init(location, withEffect), appends it, adds it to the location's elements, raises
  // onItemAdded.
  void AddItem(Item& item, bool withEffect);
  // The items still in the world, in the order they joined.
  std::vector<Item*> GetItems() const;
  // The items still in the world as saved elements, in the same order: template name, condition,
  // data and the resting placement (where an item still flying out of a chest will land, not
  // where it is in the air).
  std::vector<Data::Scenario::Element> SaveItems() const;
  // Lays saved elements out again: each one made by name at its placement with its condition and
  // data, and added without the appearance effect. An element whose name makes nothing is skipped
  // (logged by the maker); the number of items made is returned.
  int LoadItems(const std::vector<Data::Scenario::Element>& elements, WorldItems& maker);

 private:
  Weak<Location> location_;
  std::vector<Weak<Item>> items_;
};

}  // namespace lf

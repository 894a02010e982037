// The loose items of one location (a dungeon room or the town), kept on the location's node: an
// item joins through AddItem (it becomes the location's child and one of its interactable
// elements) and leaves the list when it is removed from the world or destroyed with the room.
#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Item;
class Location;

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

 private:
  Weak<Location> location_;
  std::vector<Weak<Item>> items_;
};

}  // namespace lf

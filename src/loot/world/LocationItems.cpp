/*
 * Keeps a location's items as weak handles, so the list never owns them. Items enter through
 * AddItem, both when loot drops and when a saved location is laid out again. Readers go through
 * GetItems, which skips dead and removed entries, so the raw list may hold stale ones for a while.
 */
#include "loot/world/LocationItems.h"

#include <algorithm>

#include "level/rooms/Location.h"
#include "loot/world/Item.h"
#include "loot/world/WorldItems.h"
#include "platform/scene/Node.h"

namespace lf {

LocationItems& LocationItems::Of(Location& location) {
  LocationItems* items = location.node().GetComponent<LocationItems>();
  if (!items) {
    items = location.node().AddComponent<LocationItems>();
    items->location_ = &location;
  }
  return *items;
}

void LocationItems::AddItem(Item& item, bool withEffect) {
  Location* location = location_.Get();
  if (!location) return;
  item.SetParent(&location->node());
  Weak<Item> weak(&item);
  Track(item.onRemove.Subscribe([this, weak](Item&) {
    // Also sweeps out entries whose item died without raising onRemove.
    std::erase_if(items_, [&](const Weak<Item>& entry) { return !entry || entry == weak; });
  }));
  // Init runs before the item is listed or made an element, so a chest already knows its location
  // when the hero can find it.
  item.Init(*location, withEffect);
  items_.push_back(weak);
  location->AddElement(item);
  onItemAdded.Raise(item);
}

std::vector<Item*> LocationItems::GetItems() const {
  std::vector<Item*> live;
  for (const Weak<Item>& entry : items_) {
    Item* item = entry.Get();
    // A removed item lives on until the end of the frame, so a live handle alone is not enough.
    if (item && !item->removed()) live.push_back(item);
  }
  return live;
}

std::vector<Data::Scenario::Element> LocationItems::SaveItems() const {
  std::vector<Data::Scenario::Element> elements;
  for (const Item* item : GetItems()) {
    Data::Scenario::Element element;
    element.name = item->templateName();
    element.value = item->condition();
    element.data = item->data();
    element.position = item->restingPosition();
    element.rotation = item->restingRotation();
    elements.push_back(std::move(element));
  }
  return elements;
}

int LocationItems::LoadItems(const std::vector<Data::Scenario::Element>& elements, WorldItems& maker) {
  Location* location = location_.Get();
  if (!location) return 0;
  int made = 0;
  for (const Data::Scenario::Element& element : elements) {
    Item* item = maker.Instantiate(element.name, element.position, element.rotation);
    if (!item) continue;
    item->SetCondition(element.value);
    item->SetData(element.data);
    // Condition and data are set first, so onItemAdded listeners see the restored values.
    AddItem(*item, false);
    ++made;
  }
  return made;
}

}  // namespace lf

// The town location.
#include "town/Town.h"

#include "core/localization/Localizator.h"
#include "hero/controller/HeroController.h"
#include "loot/world/Item.h"
#include "loot/world/LocationItems.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"
#include "town/TownDoor.h"
#include "town/TownDungeonEntrance.h"
#include "town/TownDungeonPortal.h"
#include "town/TownLocation.h"

namespace lf {

namespace {

// The saved state of the town: the items lying about.
struct TownScenarioData : Data::Scenario {
  std::vector<Element> items;

 protected:
  // The key must match the one in ReadFields, or the items of existing saves are not found.
  void WriteFields(Json& object) const override { object["items"] = ToJson(items); }
  void ReadFields(const JsonReader& object) override { items = ReadElements(object, "items"); }
};

}  // namespace

// Searches the node tree anew on each call, as entrances() and doors() do, so there is no stored
// list to keep in step with the children.
std::vector<TownLocation*> Town::locations() const {
  std::vector<TownLocation*> found;
  node().GetComponentsInChildren(found, true);
  return found;
}

std::vector<TownDungeonEntrance*> Town::entrances() const {
  std::vector<TownDungeonEntrance*> found;
  node().GetComponentsInChildren(found, true);
  return found;
}

std::vector<TownDoor*> Town::doors() const {
  std::vector<TownDoor*> found;
  node().GetComponentsInChildren(found, true);
  return found;
}

TownDungeonPortal* Town::dungeonPortal() const { return node().GetComponentInChildren<TownDungeonPortal>(true); }

// The order matters: doors are connected and saved items restored before the areas start, because
// each area is told whether to lay out its starting items.
void Town::Init(Data::Town& data, DoorCallback doorCallback, EntranceCallback entranceCallback) {
  data_ = &data;
  elements_.clear();
  // Doors find the door on their other side by its node name.
  const std::vector<TownDoor*> all = doors();
  for (TownDoor* door : all) {
    // Cleared first, so that a link from an earlier call cannot survive a name that no longer
    // matches.
    door->connected = nullptr;
    if (door->connection.empty()) continue;
    for (TownDoor* other : all) {
      // A door never connects to itself. The search does not stop at a match, so of several doors
      // with the same name the last one wins.
      if (other != door && other->node().name() == door->connection) door->connected = other;
    }
    if (!door->connected) Log::Error("Town: door \"" + door->node().name() + "\" leads to no door \"" + door->connection + "\"");
  }
  const bool restored = RestoreItems();
  const auto onDoor = [callback = std::move(doorCallback)](TownDoor& destination) {
    if (callback) callback(destination);
  };
  for (TownLocation* area : locations()) area->Init(*this, !restored, onDoor);
  for (TownDungeonEntrance* entrance : entrances()) {
    AddElement(*entrance);
    // The callback is copied for each entrance, so it must not be moved inside this loop. Remove
    // runs before it, so the items are in the town record before the caller changes the scene.
    entrance->Init([this, entranceCallback](TownDungeonEntrance& used) {
      Remove();
      if (entranceCallback) entranceCallback(used);
    });
  }
}

void Town::InitDungeonPortal(std::function<void()> callback) {
  TownDungeonPortal* portal = dungeonPortal();
  // A town without a portal is allowed; the callback is then dropped.
  if (!portal) return;
  portal->Init([this, callback = std::move(callback)] {
    Remove();
    if (callback) callback();
  });
  AddElement(*portal);
}

// Null when no entrance has that level; TownController::PlaceHero then falls back to the portal or
// the town's own node.
TownDungeonEntrance* Town::FindEntarence(int level) const {
  for (TownDungeonEntrance* entrance : entrances()) {
    if (entrance->level == level) return entrance;
  }
  return nullptr;
}

std::vector<Item*> Town::GetItems() { return LocationItems::Of(*this).GetItems(); }

void Town::AddItem(Item& item, bool withEffect) { LocationItems::Of(*this).AddItem(item, withEffect); }

std::string Town::title() const {
  const TownLocation* area = heroLocation_.Get();
  // Empty until SetHero has found an area around the hero.
  return area ? Localizator::GetTextByTag(runtime(), area->id) : std::string();
}

// The area is chosen by the hero's current position, so he must be moved before this call. If no
// area contains him, the previous one stays; the base is told in either case.
void Town::SetHero(Node& hero) {
  for (TownLocation* area : locations()) {
    if (area->Contains(hero.position())) {
      heroLocation_ = area;
      area->OnHeroEnter(hero);
      break;
    }
  }
  Location::SetHero(hero);
}

void Town::AddElement(InteractableElement& element) {
  Element entry;
  entry.element = &element;
  // An element that is not a Component leaves the handle empty, and GetElements then passes over
  // it.
  if (auto* component = dynamic_cast<Component*>(&element)) entry.alive = component;
  elements_.push_back(std::move(entry));
}

std::vector<InteractableElement*> Town::GetElements() const {
  std::vector<InteractableElement*> live;
  for (const Element& entry : elements_) {
    const Component* component = entry.alive.Get();
    if (!component || component->destroying()) continue;
    // A removed item can still be a living component, so it needs its own test.
    if (const auto* item = dynamic_cast<const Item*>(component); item && item->removed()) continue;
    live.push_back(entry.element);
  }
  return live;
}

// The answer means "do not lay out starting items". It is false only without a record or with an
// empty scenario, which is how a fresh town looks.
bool Town::RestoreItems() {
  if (!data_ || data_->scenario.empty()) return false;
  LoadResult<TownScenarioData> loaded = Data::Scenario::Load<TownScenarioData>(data_->scenario);
  if (!loaded) {
    // A damaged record keeps the town empty of loose items rather than duplicating its start items.
    Log::Error("Town: the saved town cannot be read: " + loaded.error);
    return true;
  }
  if (WorldItems* maker = WorldItems::Find(runtime())) LocationItems::Of(*this).LoadItems(loaded.value->items, *maker);
  return true;
}

void Town::SaveItems() {
  if (!data_) return;
  TownScenarioData record;
  // A town without a LocationItems component writes an empty list.
  if (node().GetComponent<LocationItems>()) record.items = LocationItems::Of(*this).SaveItems();
  data_->scenario = record.Save();
}

void Town::Save() {
  SaveItems();
  if (Node* hero = hero_.Get()) {
    if (HeroController* controller = hero->GetComponent<HeroController>()) controller->Save();
  }
}

// Changes only the record in memory; writing it to the store is left to TownController::Save.
void Town::Remove() {
  Location::Remove();
  SaveItems();
  elements_.clear();
  // Entrances come through here too, so leaving by one also spends an open portal.
  if (data_) data_->portal.Disable();
}

}  // namespace lf

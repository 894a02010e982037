// The town as one location: its areas (in placement order), the doors between them, the entrances to
// the dungeon, the return portal, townsfolk, spots and the items lying about. Its items are saved
// into the town record (Data::Town::scenario) when the hero leaves or the game is saved.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "level/rooms/Location.h"
#include "platform/scene/Weak.h"

namespace lf {

class Item;
class TownDoor;
class TownDungeonEntrance;
class TownDungeonPortal;
class TownLocation;

class Town : public Location {
 public:
  using DoorCallback = std::function<void(TownDoor& destination)>;
  using EntranceCallback = std::function<void(TownDungeonEntrance& entrance)>;

  // Once, after the hero exists: restores the saved items (or lays out the areas' starting items in
  // a fresh town), starts the areas and wires doors and entrances. Entrances first remove the town.
  void Init(Data::Town& data, DoorCallback doorCallback, EntranceCallback entranceCallback);
  // Arms the return portal; using it first removes the town.
  void InitDungeonPortal(std::function<void()> callback);
  // The first entrance to that floor.
  TownDungeonEntrance* FindEntarence(int level) const;

  std::vector<TownLocation*> locations() const;
  std::vector<TownDungeonEntrance*> entrances() const;
  std::vector<TownDoor*> doors() const;
  TownDungeonPortal* dungeonPortal() const;
  TownLocation* heroLocation() const { return heroLocation_.Get(); }
  Data::Town* data() const { return data_; }
  std::vector<Item*> GetItems();
  void AddItem(Item& item, bool withEffect);

  // Location.
  std::string title() const override;
  float energyConsuming() const override { return 0.0f; }
  // The first area containing the hero becomes its area (music, doors reset); then the base.
  void SetHero(Node& hero) override;
  void AddElement(InteractableElement& element) override;
  std::vector<InteractableElement*> GetElements() const override;
  Node* GetHero() const override { return hero_.Get(); }
  // The hero leaves for the dungeon: onRemove, the items saved, the elements dropped, the return
  // portal spent.
  void Remove() override;

  // The items into the town record (the town's save point), and the hero writes itself.
  void Save();

 private:
  bool RestoreItems();
  void SaveItems();

  struct Element {
    InteractableElement* element = nullptr;
    Weak<Component> alive;  // the element's component, so a destroyed one drops out
  };
  Data::Town* data_ = nullptr;
  std::vector<Element> elements_;
  Weak<TownLocation> heroLocation_;
};

}  // namespace lf

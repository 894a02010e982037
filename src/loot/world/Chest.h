// Chests open once: the hero's pick-up, then the lid, then the loot springs out onto free ground
// around the chest and the chest gives way to its opened dummy. ChestQuest stays shut until its
// quest is rewarded. Breakable props (crates, urns) break at the first blow and drop their loot.
#pragma once

#include <string>
#include <vector>

#include "loot/tables/Loot.h"
#include "loot/world/Item.h"
#include "platform/scene/Weak.h"
#include "units/combat/Hittable.h"

namespace lf {

class AudioSource;
class ElementAnimation;

class Chest : public Item {
 public:
  static constexpr float INNER_RADIUS = 1.0f;

  Event<Chest&> onOpened;  // the loot came out; raised once, never for a chest that stayed shut

  Weak<ElementAnimation> openAnimation;  // the lid; may be empty
  Weak<AudioSource> audioSource;         // played when the chest opens; may be empty
  std::string dummyPrefab;               // the opened chest left in place; "" for none
  std::string spawnItemEffect;           // flight of each item to its spot; "" for none
  Loot loot;

  InteractionType interactionType() const override { return InteractionType::Search; }
  void Init(Location& location, bool withEffect) override;
  // Disabled at once; the hero's pick-up, then the lid, then the loot.
  using Item::Interact;
  void Interact(ItemPicker& picker) override;
  bool opened() const { return opened_; }
  Location* location() const { return location_.Get(); }

  // The lid has opened: the loot comes out. With no free spot around the chest, "No place for
  // loot!" is logged and the chest stays shut with its loot, interactable again. Each item joins
  // the location at once (listed, saved at its landing spot) and, with a spawn effect, flies there
  // from the chest; then the dummy, onOpened and Remove().
  void DropContents();

  void Configure(const ComponentConfig& config) override;

 private:
  void Open();

  Weak<Location> location_;
  bool opened_ = false;
};

class ChestQuest : public Chest {
 public:
  std::string quest;                 // a dungeon quest's name
  std::vector<std::string> phrases;  // tags of the hero's lines while it stays shut

  // Opens like a chest once the quest is rewarded; otherwise the hero says a random line of
  // phrases and the chest stays shut (and can be tried again).
  using Item::Interact;
  void Interact(ItemPicker& picker) override;

  void Configure(const ComponentConfig& config) override;
};

class BreakableItem : public Item, public Hittable {
 public:
  std::string effect;  // shown where it broke; "" for none
  Loot loot;

  // Never a use-button target: it is broken by blows.
  bool interactable() const override { return false; }
  void Init(Location& location, bool withEffect) override;
  // Any blow breaks it, whatever its value, once: its loot drops, the effect shows under its
  // parent, and it is removed. Later blows (a query that met several of its colliders) do nothing.
  void Hit(const Damage& damage) override;
  bool broken() const { return broken_; }

  void Configure(const ComponentConfig& config) override;

 private:
  Weak<Location> location_;
  bool broken_ = false;
};

}  // namespace lf

// Items of the catalogue lying in the world: equipment, supplies and quest objects are picked up
// into the backpack, coins into the purse. A pickup's node carries the catalogue key as its name.
#pragma once

#include <string>
#include <vector>

#include "loot/world/Item.h"
#include "platform/scene/Weak.h"

namespace lf {

struct ItemConfig;
class Effect;

class PickupItem : public Item {
 public:
  // The catalogue entry; must outlive the item (the game's catalogue lives for the whole run).
  void Setup(const ItemConfig& config) { config_ = &config; }
  const ItemConfig* config() const { return config_; }

  // With the effect and a drop effect in the catalogue: the glow under the item in the colour of
  // its quality.
  void Init(Location& location, bool withEffect) override;
  // hero.PickUp(this) with Remove() as the callback.
  using Item::Interact;
  void Interact(ItemPicker& picker) override;
  // Equipment rolls its stats into data; every generated copy is new to the player.
  void Generate(Random& random, ItemQuality minQuality) override;
  ItemQuality GetQuality() const override;
  void Remove() override;
  void Destroy() override;

  // Shows the glow now (an item that landed after a flight).
  void ShowDropEffect();
  bool hasDropEffect() const { return static_cast<bool>(dropEffect_); }

 protected:
  void OnDestroy() override;

 private:
  void ReleaseDropEffect();

  const ItemConfig* config_ = nullptr;
  Weak<Effect> dropEffect_;
};

class Coin : public PickupItem {
 public:
  int amountMin = 1;  // both bounds included
  int amountMax = 1;

  // multiplier × a uniform integer in [amountMin, amountMax]. The hero passes the floor index + 2
  // (1 in the town), so coins are worth more deeper down.
  int GetCount(Random& random, int multiplier) const;
  ItemQuality GetQuality() const override { return ItemQuality::Yellow; }
  void Generate(Random& /*random*/, ItemQuality /*minQuality*/) override {}

  void Configure(const ComponentConfig& config) override;
};

class QuestItem : public PickupItem {
 public:
  Event<QuestItem&> onTaken;        // picked up (quest scenarios listen)
  std::vector<std::string> phrases;  // tags of the hero's lines when it is used from the backpack

  bool interactable() const override { return !removed_; }
  // hero.PickUp(this) with Taken as the callback: onTaken, then Remove().
  using Item::Interact;
  void Interact(ItemPicker& picker) override;
  // The hero says a random line of phrases (nothing when there are none).
  void Use(ItemPicker& picker, Random& random) const;
  void Generate(Random& /*random*/, ItemQuality /*minQuality*/) override {}

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

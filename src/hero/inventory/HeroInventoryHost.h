// What the inventory needs from the hero that owns it (HeroController implements it): putting worn
// views on and off, sounds and messages, using supplies, and placing items in the world.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderHandles.h"

#include "core/data/Data.h"
#include "items/catalogue/ItemQuality.h"

namespace lf {

struct ItemConfig;
struct ItemInfo;

class HeroInventoryHost {
 public:
  virtual ~HeroInventoryHost() = default;

  // Index of the first hero equipment slot of that type (occupied or not); -1 when there is none.
  // The default is the standard layout: slot index = the type's value.
  virtual int FindEquipmentSlot(EquipmentSlot type) const { return static_cast<int>(type); }

  // The save record already says that cell `itemIndex` is worn in slot `slotIndex`: put the view on
  // (removing the one that was there, with its stats) and count its stats.
  virtual void OnEquipped(int slotIndex, const ItemConfig& item, const Data::Item& record) = 0;
  // The save record no longer lists slot `slotIndex`: remove its view and its stats.
  virtual void OnUnequipped(int slotIndex) = 0;
  // A worn or carried item was repaired.
  virtual void OnItemRepaired(const ItemInfo&) {}

  virtual void PlayClip(const std::string& /*clip*/) {}
  // The hero's picture for the inventory screen: drawn into texture from now on / no longer.
  virtual void ShowHeroView(TextureHandle /*texture*/) {}
  virtual void HideHeroView() {}
  // The picked-up item's title above the hero in the colour of its quality.
  virtual void ShowPickUp(const std::string& /*title*/, const glm::vec4& /*color*/) {}

  struct SupplyUse {
    bool used = false;         // the item was used up
    bool interactive = false;  // it started something in the world
  };
  // Uses a supply on the hero.
  virtual SupplyUse UseSupply(const ItemConfig&) { return {}; }
  virtual void UseQuestItem(const ItemConfig&) {}

  // Free ground spots around the hero (inner and outer radius, grid step).
  virtual std::vector<glm::vec3> GetSpotsAround(float /*inner*/, float /*outer*/, float /*step*/) { return {}; }
  virtual glm::vec3 position() const { return glm::vec3(0.0f); }
  virtual float interactionRange() const { return 1.0f; }
  // A world copy of the item at `position` with the record's condition, recent and data, added to
  // the hero's location with its drop effect.
  virtual void SpawnItem(const ItemConfig&, const Data::Item& /*record*/, glm::vec3 /*position*/) {}

  virtual float healthRate() const { return 1.0f; }
  virtual float energy() const { return 0.0f; }
  virtual float maxEnergy() const { return 0.0f; }
};

}  // namespace lf

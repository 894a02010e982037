// The right-hand panel of the inventory screen: the hero view while no slot is selected, the
// item view (with use / equip / unequip, drop and close) while one is.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "hero/inventory/ItemInfo.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ItemsResources;
struct ItemConfig;
class UIHeroPreviewView;
class UIInventoryItemView;

class UIInventaryPreviewPanel : public Component {
 public:
  Event<UIInventaryPreviewPanel&> onItemPreviewClose;
  Event<UIInventaryPreviewPanel&> onItemPreviewAction;
  Event<UIInventaryPreviewPanel&> onItemPreviewDrop;

  Weak<UIHeroPreviewView> heroPreviewView;
  Weak<UIInventoryItemView> itemPreviewView;

  // The catalogue that gives the quality colours; by default the game's world items' catalogue,
  // found when the panel starts. Without one every title is white.
  void SetResources(const ItemsResources* resources) { resources_ = resources; }

  // Localises both views (the language may have changed since the last time).
  void Localize();
  void ShowHero();
  // The item view with the localised action label; the title in its quality's colour. With `worn`
  // (the piece worn in the same place) the stats are shown against it.
  void ShowItem(std::string_view actionTag, const ItemInfo& info, const ItemInfo* worn = nullptr);
  // Whether the catalogue puts both items in the same equipment place (head, main hand, off hand,
  // body); false without a catalogue or for anything that is not equipment.
  bool SamePlace(const ItemInfo& a, const ItemInfo& b) const;
  bool showsItem() const;

  // "heroPreviewView" (a node with a UIHeroPreviewView), "itemPreviewView" (a node with a
  // UIInventoryItemView).
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  const ItemsResources* resources_ = nullptr;
};

}  // namespace lf

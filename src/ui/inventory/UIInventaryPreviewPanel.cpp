// The inventory screen's preview panel.
#include "ui/inventory/UIInventaryPreviewPanel.h"

#include <string>

#include "core/localization/Localizator.h"
#include "items/catalogue/ItemConfig.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/scene/Runtime.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/inventory/UIHeroPreviewView.h"
#include "ui/inventory/UIInventoryItemView.h"

namespace lf {

// Switches the panel between the hero view and the item view, and passes the item view's close,
// action and drop clicks on as its own events, so the owner decides what they do. On start it
// takes the world items' catalogue unless SetResources gave one earlier, subscribes to the buttons
// and localises both views. ShowItem fills the item view and then swaps it in; ShowHero swaps
// back. The catalogue serves for quality colours and for comparing equipment places.
void UIInventaryPreviewPanel::Awake() {
  if (!resources_) {
    if (WorldItems* items = WorldItems::Find(runtime())) resources_ = items->catalogue();
  }
  if (UIInventoryItemView* item = itemPreviewView.Get()) {
    if (UICustomButton* close = item->closeButton.Get()) {
      Track(close->onClick().Subscribe([this](UiButton&) { onItemPreviewClose.Raise(*this); }));
    }
    if (UIActionButton* action = item->actionButton.Get()) {
      Track(action->onClick().Subscribe([this](UiButton&) { onItemPreviewAction.Raise(*this); }));
    }
    if (UIActionButton* drop = item->dropButton.Get()) {
      Track(drop->onClick().Subscribe([this](UiButton&) { onItemPreviewDrop.Raise(*this); }));
    }
  }
  Localize();
}

void UIInventaryPreviewPanel::Localize() {
  if (UIHeroPreviewView* hero = heroPreviewView.Get()) hero->SetupLocalization();
  if (UIInventoryItemView* item = itemPreviewView.Get()) item->SetupLocalization();
}

void UIInventaryPreviewPanel::ShowHero() {
  // The outgoing view is hidden before the other is shown, here and in ShowItem, so the two never
  // share the panel.
  if (UIItemPreviewPanel* item = itemPreviewView.Get()) item->SetShow(false);
  if (UIHeroPreviewView* hero = heroPreviewView.Get()) hero->SetShow(true);
}

bool UIInventaryPreviewPanel::SamePlace(const ItemInfo& a, const ItemInfo& b) const {
  if (!resources_) return false;
  const ItemConfig* first = resources_->FindItemByName(a.name);
  const ItemConfig* second = resources_->FindItemByName(b.name);
  // The order of the tests matters: equipment is read only after both items are found and known to
  // be equipment.
  return first && second && first->isEquipment() && second->isEquipment() &&
         first->equipment->slot == second->equipment->slot;
}

void UIInventaryPreviewPanel::ShowItem(std::string_view actionTag, const ItemInfo& info, const ItemInfo* worn) {
  UIInventoryItemView* item = itemPreviewView.Get();
  if (item) {
    Runtime& r = runtime();
    if (UIActionButton* action = item->actionButton.Get()) action->SetText(Localizator::GetTextByTag(r, actionTag));
    item->SetTitle(info.title);
    item->SetDescription(info.description);
    // Only weapons have a kind worth naming: "unarmed" under a potion or a helmet reads as nonsense.
    item->SetWeaponType(info.weaponType == WeaponType::UnArmed
                            ? std::string()
                            : Localizator::GetTextByTag(r, WeaponTypeName(info.weaponType)));
    // The worn piece's title goes along with its stats, so the view can name what the item is
    // compared with.
    if (worn) {
      item->SetStats(info.stats, worn->stats, worn->title);
    } else {
      item->SetStats(info.stats);
    }
    item->SetQualityColor(resources_ ? resources_->GetQualityConfig(info.quality).color : glm::vec4(1.0f));
  }
  if (UIHeroPreviewView* hero = heroPreviewView.Get()) hero->SetShow(false);
  // Shown last, after the texts, stats and colour are in place, so the view does not come up with
  // the previous item's content.
  if (item) item->SetShow(true);
}

bool UIInventaryPreviewPanel::showsItem() const {
  const UIInventoryItemView* item = itemPreviewView.Get();
  // The view's own visibility is the only record of the state; the panel keeps no flag that could
  // disagree with it.
  return item && item->show();
}

void UIInventaryPreviewPanel::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "heroPreviewView", heroPreviewView, "hero preview view");
  ReadComponentReference(config, "itemPreviewView", itemPreviewView, "inventory item view");
}

}  // namespace lf

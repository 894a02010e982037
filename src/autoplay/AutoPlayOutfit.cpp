// The scripted player at its backpack.
#include "autoplay/AutoPlayOutfit.h"

#include <vector>

#include "autoplay/AutoPlayGear.h"
#include "autoplay/AutoPlayShop.h"
#include "hero/controller/HeroController.h"
#include "loot/world/WorldItems.h"
#include "platform/input/Key.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIInventaryPreviewPanel.h"
#include "ui/inventory/UIInventoryItemView.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIItemButton.h"

namespace lf {
namespace {

constexpr int CLICK_EVERY = 12;
constexpr int OPEN_FRAMES = 60;  // the screen's appearing
// After this many turns no slot is sought and only Escape is pressed, so a piece that will not go
// on cannot hold the screen open for ever.
constexpr int MAX_CLICKS = 40;

const ItemsResources* Catalogue(Runtime& runtime) {
  const WorldItems* items = WorldItems::Find(runtime);
  return items ? items->catalogue() : nullptr;
}

}  // namespace

bool AutoPlayOutfit::HasBetterFind(HeroController& hero) const {
  const std::vector<ItemInfo> carried = AutoPlayShop::Cells(hero.inventory());
  const ItemsResources* resources = Catalogue(runtime_);
  for (const ItemInfo& item : carried) {
    if (IsBetterFind(item, carried, resources)) return true;
  }
  return false;
}

int AutoPlayOutfit::ScrollCount(HeroController& hero) const {
  int count = 0;
  for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) count += SupplyKindOf(item) == SupplyKind::PortalScroll;
  return count;
}

bool AutoPlayOutfit::CarriesPortalScroll(HeroController& hero) const { return ScrollCount(hero) > 0; }

// Starts an errand that Step must then carry on frame by frame. Opened at frame 100, the screen
// gets its first click at 120 at the earliest, and the errand is given up after 160 if it never
// shows. The scroll count of -1 switches off the counting of read scrolls for other errands.
void AutoPlayOutfit::Open(Errand errand, long frame, HeroController& hero) {
  errand_ = errand;
  scrollsAtOpen_ = errand == Errand::ReadPortalScroll ? ScrollCount(hero) : -1;
  hands_.Tap(Key::I);
  openUntil_ = frame + OPEN_FRAMES;
  nextClick_ = frame + 20;
  clicks_ = 0;
}

// The backpack is read anew for each click, so a piece just put on no longer qualifies and the
// next find is weighed against it. -1 means nothing is left to do.
int AutoPlayOutfit::NextSlot(HeroController& hero) const {
  const std::vector<ItemInfo> carried = AutoPlayShop::Cells(hero.inventory());
  const ItemsResources* resources = Catalogue(runtime_);
  for (const ItemInfo& item : carried) {
    const bool wanted = errand_ == Errand::Equip ? IsBetterFind(item, carried, resources)
                                                 : SupplyKindOf(item) == SupplyKind::PortalScroll;
    if (wanted) return item.slot;
  }
  return -1;
}

// Returns true while the errand goes on and false once the screen has closed or failed to appear.
// The counting comes before the test for a closed screen, so a result that shows on the closing
// frame still reaches the report.
bool AutoPlayOutfit::Step(long frame, HeroController& hero) {
  if (!screen_ || runtime_.activeSceneName() != scene_) {
    screen_ = runtime_.FindComponent<UIInventoryScreen>(true);
    scene_ = runtime_.activeSceneName();
  }
  UIInventoryScreen* screen = screen_.Get();
  const bool up = screen && screen->show();
  // The click on equip only asks for the change; the piece is counted when the backpack shows it
  // as worn.
  if (!pending_.empty()) {
    for (const ItemInfo& item : AutoPlayShop::Cells(hero.inventory())) {
      if (item.name == pending_ && item.equipFlag == EquipFlag::Equipped) {
        ++report_.equipped;
        pending_.clear();
        break;
      }
    }
  }
  // A scroll read is counted when it leaves the backpack (the screen may stay up a few frames
  // after, with nothing left to read).
  if (scrollsAtOpen_ >= 0 && ScrollCount(hero) < scrollsAtOpen_) {
    ++report_.portalScrolls;
    scrollsAtOpen_ = -1;
  }
  shown_ = up;
  if (!up) {
    pending_.clear();
    if (frame > openUntil_) return false;
    hands_.Stick(glm::vec2(0.0f));
    return true;
  }
  // Once the screen has been seen the deadline is dropped, so the first frame it is gone ends the
  // errand at once instead of waiting out the opening time.
  openUntil_ = -1;
  hands_.Stick(glm::vec2(0.0f));
  if (frame < nextClick_) return true;
  nextClick_ = frame + CLICK_EVERY;
  const int slot = ++clicks_ <= MAX_CLICKS ? NextSlot(hero) : -1;
  const std::vector<Weak<UIItemButton>>& buttons = screen->itemButtons();
  // The item's slot is also the index of its button, so a slot beyond the buttons is treated like
  // having nothing left.
  if (slot < 0 || slot >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(slot)]) {
    // Done (or nothing answers): the back key closes the item view, then the screen.
    hands_.Tap(Key::Escape);
    return true;
  }
  // Each piece takes two turns: the first selects its cell, and a later one, at least CLICK_EVERY
  // frames on, finds it selected and presses the action.
  if (screen->selectedSlot() != slot) {
    if (!Click(buttons[static_cast<std::size_t>(slot)]->node())) hands_.Tap(Key::Escape);
    return true;
  }
  // The selected piece: its action is equip (or use, for the scroll).
  const UIInventaryPreviewPanel* preview = screen->previewPanel.Get();
  const UIInventoryItemView* view = preview ? preview->itemPreviewView.Get() : nullptr;
  const UIActionButton* action = view ? view->actionButton.Get() : nullptr;
  if (!action || !Click(action->node())) {
    hands_.Tap(Key::Escape);
    return true;
  }
  if (errand_ == Errand::Equip && screen->selectedItem()) pending_ = screen->selectedItem()->name;
  return true;
}

// False when the node has no area on screen; Step then presses Escape.
bool AutoPlayOutfit::Click(const Node& node) {
  const std::optional<ScreenRect> rect = ScreenRectOf(node);
  if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return false;
  hands_.Click({rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f});
  return true;
}

}  // namespace lf

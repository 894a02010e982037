// The inventory screen.
#include "ui/inventory/UIInventoryScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/localization/Localizator.h"
#include "hero/inventory/DataProviders.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UISounds.h"
#include "ui/inventory/UIHeroPreviewView.h"
#include "ui/inventory/UIInventaryPreviewPanel.h"
#include "ui/inventory/UIInventoryItemView.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIPanelFit.h"

namespace lf {

// Runs the backpack screen: a grid of slot buttons and a preview panel, fed by a provider that is
// borrowed from Show until Close. Awake builds the buttons, Show fills them, and clicks, keys and
// panel events then become calls on the provider, after which the selection is dropped and the
// slots are read again. selectedSlot_ is -1 while the hero is shown, and selectedItem_ holds the
// info of the opened item. cells_ keeps the last info read per slot, for finding the worn piece to
// compare with. A null provider_ means the screen is closed, and the handlers then do nothing.
void UIInventoryScreen::Awake() {
  UICanvasController::Awake();
  if (UICustomButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) { OnClosePressed(); }));
  }
  if (UICustomButton* sort = sortButton.Get()) {
    Track(sort->onClick().Subscribe([this](UiButton&) { OnSortPressed(); }));
  }
  MakeButtons();
  if (UIInventaryPreviewPanel* preview = previewPanel.Get()) {
    Track(preview->onItemPreviewAction.Subscribe([this](UIInventaryPreviewPanel&) { OnAction(); }));
    Track(preview->onItemPreviewDrop.Subscribe([this](UIInventaryPreviewPanel&) { OnDrop(); }));
    Track(preview->onItemPreviewClose.Subscribe([this](UIInventaryPreviewPanel&) {
      SelectSlot(-1);
      UISounds::Play(runtime(), buttonClip);
    }));
  }
  // Comes after MakeButtons because it also writes the worn mark on the slots just created.
  Localize();
}

void UIInventoryScreen::MakeButtons() {
  Node* root = itemsButtonsRoot.Get();
  if (!root) {
    Log::Warning("UIInventoryScreen: no itemsButtonsRoot, the backpack has no slots to show");
    return;
  }
  for (int i = 0; i < itemButtonsCount; ++i) {
    UIItemButton* button = UIItemButton::Instantiate(runtime(), itemButtonPrefab, *root);
    // A prefab that cannot be instantiated ends the loop; the layout and refresh code go by the
    // number of buttons made, not by itemButtonsCount.
    if (!button) break;
    button->node().SetName("Slot" + std::to_string(i));
    Track(button->onButtonDown.Subscribe([this, i](UICustomButton&) {
      // Pressing the open slot again changes nothing and plays no sound, which leaves a repeated
      // Enter free to mean "act" in Update.
      if (selectedSlot_ == i) return;
      SelectSlot(i);
      UISounds::Play(runtime(), buttonClip);
    }));
    itemButtons_.emplace_back(button);
  }
  LayOut();
}

void UIInventoryScreen::ArrangeParts(bool compact) {
  compact_ = compact;
  Node* grid = itemsButtonsRoot.Get();
  UIInventaryPreviewPanel* preview = previewPanel.Get();
  UiRect* gridRect = grid ? grid->GetComponent<UiRect>() : nullptr;
  UiRect* previewRect = preview ? preview->node().GetComponent<UiRect>() : nullptr;
  // The configured layouts are saved once, before the first change, and each call starts again
  // from them. Without this, leaving the compact form could not bring the wide layout back.
  if (gridRect && !gridLayout_) gridLayout_ = gridRect->layout;
  if (previewRect && !previewLayout_) previewLayout_ = previewRect->layout;
  const float inset = 8.0f;
  if (gridRect && gridLayout_) {
    gridRect->layout = *gridLayout_;
    if (compact) {
      // The whole width under the title bar.
      gridRect->layout.anchorMin = glm::vec2(0.0f);
      gridRect->layout.anchorMax = glm::vec2(1.0f);
      gridRect->layout.sizeDelta.x = -2.0f * inset;
      gridRect->layout.anchoredPosition.x = inset;
    }
  }
  if (previewRect && previewLayout_) {
    previewRect->layout = *previewLayout_;
    if (compact) {
      // Over everything: the item's view needs the panel's whole height.
      previewRect->layout.anchorMin = glm::vec2(0.0f);
      previewRect->layout.anchorMax = glm::vec2(1.0f);
      // With the anchors stretched and the pivot in the lower left corner, an offset of 8 and a
      // size of -16 leave 8 units free on each side: a parent 400 wide gives a preview 384 wide.
      previewRect->layout.pivot = glm::vec2(0.0f);
      previewRect->layout.anchoredPosition = glm::vec2(inset);
      previewRect->layout.sizeDelta = glm::vec2(-2.0f * inset);
    }
  }
  // In the compact form the parts take turns: an open item shows only the preview, otherwise the
  // grid, title, sort and close buttons are shown and the preview is hidden. In the wide form all
  // of them are visible.
  const bool itemOpen = selectedSlot_ >= 0;
  const auto show = [](Node* node, bool shown) {
    // LayOut comes through here every frame while the screen is on top, so SetActive is called
    // only on a real change.
    if (node && node->activeSelf() != shown) node->SetActive(shown);
  };
  show(grid, !compact || !itemOpen);
  show(preview ? &preview->node() : nullptr, !compact || itemOpen);
  show(titleLabel.Get() ? &titleLabel.Get()->node() : nullptr, !compact || !itemOpen);
  show(sortButton.Get() ? &sortButton.Get()->node() : nullptr, !compact || !itemOpen);
  show(closeButton.Get() ? &closeButton.Get()->node() : nullptr, !compact || !itemOpen);
}

void UIInventoryScreen::LayOut() {
  if (Node* box = panel.Get()) {
    // The panel is sized first, because the choice of the compact form reads the resulting width.
    FitPanel(*box, maxPanelSize, margin);
    if (const UiRect* rect = box->GetComponent<UiRect>()) ArrangeParts(rect->layout.sizeDelta.x < compactBelow);
  }
  if (const UIInventaryPreviewPanel* preview = previewPanel.Get()) {
    if (UIHeroPreviewView* hero = preview->heroPreviewView.Get()) hero->LayOut();
  }
  const Node* root = itemsButtonsRoot.Get();
  const UiRect* rootRect = root ? root->GetComponent<UiRect>() : nullptr;
  if (!rootRect || itemButtons_.empty()) return;
  const int cols = std::max(1, columns);
  // Rounded up so that a partly filled last row counts: 24 buttons in 5 columns give (24 + 4) / 5
  // = 5 rows.
  const int rows = (static_cast<int>(itemButtons_.size()) + cols - 1) / cols;
  // The gaps are taken off before dividing. A 400 × 300 root with 6 columns, 4 rows and spacing 8
  // allows (400 - 40) / 6 = 60 across and (300 - 24) / 4 = 69 down, so cells are 60 unless
  // maxCellSize is smaller. The floor of 1 keeps a tiny root from giving zero or negative cells.
  const glm::vec2 size = rootRect->size();
  // The largest square cells that fit both ways, centred in the root.
  const float cell = std::max(
      1.0f, std::floor(std::min({(size.x - spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols),
                                  (size.y - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                                  maxCellSize})));
  const glm::vec2 grid(cell * static_cast<float>(cols) + spacing * static_cast<float>(cols - 1),
                       cell * static_cast<float>(rows) + spacing * static_cast<float>(rows - 1));
  // Centred across, from the top down: the first row under the title.
  const glm::vec2 origin((size.x - grid.x) * 0.5f, 0.0f);
  for (std::size_t i = 0; i < itemButtons_.size(); ++i) {
    const UIItemButton* button = itemButtons_[i].Get();
    UiRect* rect = button ? button->node().GetComponent<UiRect>() : nullptr;
    if (!rect) continue;
    // Slots run left to right, then down. With 6 columns, 60-unit cells and spacing 8, slot 7 is
    // column 1 of row 1, at 68 across and 68 down from the origin.
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    // Anchor and pivot both sit at the top left, so offsets are measured from the root's top left
    // corner and rows go down with negative y.
    rect->layout.anchorMin = rect->layout.anchorMax = glm::vec2(0.0f, 1.0f);
    rect->layout.pivot = glm::vec2(0.0f, 1.0f);
    rect->layout.sizeDelta = glm::vec2(cell);
    rect->layout.anchoredPosition =
        origin + glm::vec2(static_cast<float>(col) * (cell + spacing), -static_cast<float>(row) * (cell + spacing));
  }
}

void UIInventoryScreen::Localize() const {
  Runtime& r = runtime();
  if (UiText* title = titleLabel.Get()) title->text = Localizator::GetTextByTag(r, TITLE_TAG);
  if (auto* sort = dynamic_cast<UIActionButton*>(sortButton.Get())) sort->SetText(Localizator::GetTextByTag(r, SORT_TAG));
  if (auto* close = dynamic_cast<UIActionButton*>(closeButton.Get())) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  const std::string worn = Localizator::GetTextByTag(r, WORN_TAG);
  for (const Weak<UIItemButton>& slot : itemButtons_) {
    const UIItemButton* button = slot.Get();
    if (UiText* mark = button ? button->equipView.Get() : nullptr) mark->text = worn;
  }
  if (UIInventaryPreviewPanel* preview = previewPanel.Get()) preview->Localize();
}

void UIInventoryScreen::Show(InventoryDataProvider& provider, std::function<void()> closed) {
  // Only the address is kept, so the provider must live until Close. Showing again while up
  // replaces both the provider and the callback, and the earlier callback is not called.
  provider_ = &provider;
  closed_ = std::move(closed);
  Localize();
  LayOut();
  RefreshButtons();
  RefreshStats();
  if (UIInventaryPreviewPanel* preview = previewPanel.Get()) {
    // icon() creates the render target if there is none yet, so the provider receives the texture
    // that the hero view displays.
    if (UIHeroPreviewView* hero = preview->heroPreviewView.Get()) provider.GetHeroView(hero->icon());
  }
  SelectSlot(-1);
  // Shown again while up (a second press of the display's button): refreshed, not pushed twice.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
  UISounds::Play(runtime(), showClip);
}

void UIInventoryScreen::Close() {
  UICanvasController::Close();
  // The state is cleared before the callback runs, so a Show made from inside it is not wiped out
  // afterwards.
  provider_ = nullptr;
  selectedItem_.reset();
  selectedSlot_ = -1;
  // Taken out first: the callback may show the screen again.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

void UIInventoryScreen::RefreshButtons() {
  if (!provider_) return;
  const int count = provider_->GetItemsCount();
  // Every entry is reset and the size follows the provider, not the number of buttons. Items
  // beyond the last button stay empty here, so WornCounterpart cannot find them.
  cells_.assign(static_cast<std::size_t>(std::max(0, count)), std::nullopt);
  for (int i = 0; i < count && i < static_cast<int>(itemButtons_.size()); ++i) {
    UIItemButton* button = itemButtons_[static_cast<std::size_t>(i)].Get();
    if (!button) continue;
    // One call does two jobs: the provider gets the button's texture for the picture and returns
    // the info that is cached for comparisons.
    const std::optional<ItemInfo> info = provider_->GetItemInfo(i, button->icon());
    cells_[static_cast<std::size_t>(i)] = info;
    if (!info) {
      button->SetDisable(true);
      continue;
    }
    button->SetDisable(false);
    button->SetEquipped(info->equipFlag == EquipFlag::Equipped);
    button->SetHighlighting(info->recent);
    button->SetCondition(info->condition);
  }
}

void UIInventoryScreen::RefreshStats() {
  if (!provider_) return;
  UIInventaryPreviewPanel* preview = previewPanel.Get();
  UIHeroPreviewView* hero = preview ? preview->heroPreviewView.Get() : nullptr;
  if (!hero) return;
  hero->SetStats(provider_->GetHeroStats());
  hero->SetCoins(provider_->GetCoins());
}

void UIInventoryScreen::SelectSlot(int index) {
  // An index of -1 matches no button, so it clears every selection mark.
  for (std::size_t i = 0; i < itemButtons_.size(); ++i) {
    if (UIItemButton* button = itemButtons_[i].Get()) button->SetSelected(static_cast<int>(i) == index);
  }
  UIInventaryPreviewPanel* preview = previewPanel.Get();
  if (index < 0) {
    selectedSlot_ = index;
    selectedItem_.reset();
    if (preview) preview->ShowHero();
    // The width has not changed, but in the compact form the visible parts depend on the
    // selection, so they are arranged again with the last known form.
    ArrangeParts(compact_);
    return;
  }
  selectedSlot_ = index;
  if (!provider_ || !preview) return;
  UIInventoryItemView* view = preview->itemPreviewView.Get();
  // This variant is used because opening an item may change it in the provider, as the sample does
  // by clearing its recent mark. The slot's own highlight is renewed at the next RefreshButtons.
  std::optional<ItemInfo> info = provider_->GetItemInfoWithSelection(index, view ? view->icon() : TextureHandle{});
  if (!info) return;
  selectedItem_ = std::move(info);
  ArrangeParts(compact_);
  const char* action = selectedItem_->equipFlag == EquipFlag::NonEquipable ? USE_TAG
                       : selectedItem_->equipFlag == EquipFlag::Equipped   ? UNEQUIP_TAG
                                                                           : EQUIP_TAG;
  // Only equipment that is not worn gets a comparison; a worn piece would be measured against
  // itself and other items have no place to share.
  preview->ShowItem(action, *selectedItem_,
                    selectedItem_->equipFlag == EquipFlag::Unequipped ? WornCounterpart(*selectedItem_) : nullptr);
}

// Finds the first worn item that the catalogue puts in the same place, leaving out the item's own
// slot. The pointer leads into cells_ and is good only until RefreshButtons fills it again, so it
// is passed straight on and not stored.
const ItemInfo* UIInventoryScreen::WornCounterpart(const ItemInfo& item) const {
  const UIInventaryPreviewPanel* preview = previewPanel.Get();
  if (!preview) return nullptr;
  for (const std::optional<ItemInfo>& cell : cells_) {
    if (cell && cell->equipFlag == EquipFlag::Equipped && cell->slot != item.slot && preview->SamePlace(*cell, item)) {
      return &*cell;
    }
  }
  return nullptr;
}

void UIInventoryScreen::OnAction() {
  if (!provider_ || !selectedItem_) return;
  UISounds::Play(runtime(), buttonClip);
  const int slot = selectedItem_->slot;
  switch (selectedItem_->equipFlag) {
    case EquipFlag::Equipped:
      provider_->UnequipItem(slot);
      break;
    case EquipFlag::Unequipped:
      provider_->EquipItem(slot);
      break;
    case EquipFlag::NonEquipable:
      // True means the use also ends the screen. The hero view is released before Close, which
      // sets provider_ to null, and the return skips a refresh that would have no provider. On
      // false the screen stays up and is refreshed like after any other change.
      if (provider_->UseItem(slot)) {
        provider_->ReleaseHeroView();
        Close();
        return;
      }
      break;
  }
  AfterChange();
}

void UIInventoryScreen::OnDrop() {
  if (!provider_ || !selectedItem_) return;
  UISounds::Play(runtime(), buttonClip);
  provider_->DropItem(selectedItem_->slot);
  AfterChange();
}

void UIInventoryScreen::AfterChange() {
  // The selection goes first, since the slot may now be empty or hold something in another state.
  // All buttons are then read again, not just one: equipping a piece can also take the worn mark
  // off another slot.
  SelectSlot(-1);
  RefreshButtons();
  RefreshStats();
}

void UIInventoryScreen::OnClosePressed() {
  if (!provider_) return;
  // Has to come before Close, after which provider_ is null unless the callback has shown the
  // screen again.
  provider_->ReleaseHeroView();
  Close();
  UISounds::Play(runtime(), hideClip);
}

void UIInventoryScreen::OnSortPressed() {
  if (!provider_) return;
  provider_->SortItems();
  // Sorting moves items between slots, so the cached cells and pictures are renewed and the
  // selection, which goes by index, is dropped. The hero's values do not depend on the order and
  // are left alone.
  RefreshButtons();
  SelectSlot(-1);
  UISounds::Play(runtime(), buttonClip);
}

void UIInventoryScreen::OnEscapeButton() {
  // The item view first, as its close button; then the screen.
  if (selectedSlot_ >= 0) {
    SelectSlot(-1);
    UISounds::Play(runtime(), buttonClip);
    return;
  }
  OnClosePressed();
}

int UIInventoryScreen::FocusedSlot() {
  const UICustomButton* focused = focus().focused();
  if (!focused) return -1;
  for (std::size_t i = 0; i < itemButtons_.size(); ++i) {
    if (itemButtons_[i].Get() == focused) return static_cast<int>(i);
  }
  // Focus may rest on another button, such as sort or close. The -1 cannot be taken for a match in
  // Update, which also asks for selectedSlot_ to be 0 or more.
  return -1;
}

void UIInventoryScreen::Update(float deltaTime) {
  // Enter on the slot already selected uses or equips it; the base then presses the focused slot,
  // which selects a slot not yet selected. So one press never both selects and acts.
  const InputState* input = runtime().Service<InputState>();
  // Both conditions are taken before the base update, which may press a button and so change the
  // selection or close the screen.
  const bool mine = provider_ && show() && OnTop();
  const bool actOnFocused = mine && input && UIFocusNavigator::SubmitOf(*input) && selectedSlot_ >= 0 &&
                            FocusedSlot() == selectedSlot_;
  UICanvasController::Update(deltaTime);
  if (!mine) return;
  // Repeated each frame so that the grid and the compact form follow a change of window size.
  LayOut();
  // provider_ is tested again because the base update may have closed the screen in the meantime.
  if (actOnFocused && provider_) OnAction();
  // OnAction ends with no slot selected, so Enter and Delete in the same frame do not also drop
  // the item.
  if (input && input->KeyWentDown(Key::Delete) && provider_ && selectedSlot_ >= 0) OnDrop();
}

void UIInventoryScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "titleLabel", titleLabel, "text");
  ReadComponentReference(config, "closeButton", closeButton, "custom button");
  ReadComponentReference(config, "sortButton", sortButton, "custom button");
  ReadComponentReference(config, "previewPanel", previewPanel, "inventory preview panel");
  ReadNodeReference(config, "itemsButtonsRoot", itemsButtonsRoot);
  ReadNodeReference(config, "panel", panel);
  itemButtonPrefab = f.String("itemButtonPrefab", itemButtonPrefab);
  // Read by MakeButtons during Awake; changing it later adds or removes no buttons. The spacing,
  // column and size values are read at each LayOut and take effect at once.
  itemButtonsCount = f.IntIn("itemButtonsCount", 0, 256, itemButtonsCount);
  columns = f.IntIn("columns", 1, 64, columns);
  spacing = f.Float("spacing", spacing);
  maxCellSize = f.Float("maxCellSize", maxCellSize);
  margin = f.Float("margin", margin);
  compactBelow = f.Float("compactBelow", compactBelow);
  if (f.Has("maxPanelSize")) maxPanelSize = ReadVector2(f, "maxPanelSize", maxPanelSize);
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
}

}  // namespace lf

// The repair screen.
#include "ui/trade/UIRepairScreen.h"

#include <utility>

#include "core/localization/Localizator.h"
#include "hero/inventory/DataProviders.h"
#include "loot/world/WorldItems.h"
#include "platform/input/InputState.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIActionButton.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UINavigationController.h"
#include "ui/framework/UISounds.h"
#include "ui/hud/UICoinsView.h"
#include "ui/inventory/UIItemButton.h"
#include "ui/inventory/UIPanelFit.h"
#include "ui/inventory/UIPriceButton.h"
#include "ui/trade/UITradeItemPreviewView.h"

namespace lf {

// Runs the repair screen on a borrowed RepairDataProvider. Awake builds the grid and connects the
// buttons; Show then stores the provider, fills the cells and selects the first. Selecting a cell
// copies its item into selectedItem_ and the preview, and Repair takes price and item from there,
// then reads everything again. A non-null provider_ marks the screen as in use: Show sets it,
// Close clears it, and the input handlers test it.
void UIRepairScreen::Awake() {
  UICanvasController::Awake();
  // A catalogue given through SetResources before this point is kept.
  if (!resources_) {
    if (const WorldItems* items = WorldItems::Find(runtime())) resources_ = items->catalogue();
  }
  if (UICustomButton* close = closeButton.Get()) {
    Track(close->onClick().Subscribe([this](UiButton&) { OnClosePressed(); }));
  }
  if (Node* root = itemsButtonsRoot.Get()) {
    grid.Make(runtime(), *root, [this](int slot) {
      // Pressing the selected cell again is ignored, which leaves Enter on that cell free to mean
      // repair in Update.
      if (!provider_ || selectedItem_.slot == slot) return;
      SelectSlot(slot);
      UISounds::Play(runtime(), buttonClip);
    }, [this](Subscription s) { Track(std::move(s)); });
  }
  if (UITradeItemPreviewView* preview = itemPreviewView.Get()) {
    if (UIPriceButton* price = preview->priceButton.Get()) {
      Track(price->onClick().Subscribe([this](UiButton&) { Repair(); }));
    }
  }
  Localize();
}

void UIRepairScreen::Localize() {
  Runtime& r = runtime();
  if (UiText* label = title.Get()) label->text = Localizator::GetTextByTag(r, TITLE_TAG);
  // The close button may be any custom button; only an action button has a label to set here. The
  // cast also gives null for a missing button.
  if (auto* close = dynamic_cast<UIActionButton*>(closeButton.Get())) close->SetText(Localizator::GetTextByTag(r, CLOSE_TAG));
  if (UiText* line = noneText.Get()) line->text = Localizator::GetTextByTag(r, EMPTY_TAG);
  const std::string worn = Localizator::GetTextByTag(r, WORN_TAG);
  for (const Weak<UIItemButton>& slot : grid.buttons) {
    const UIItemButton* button = slot.Get();
    if (UiText* mark = button ? button->equipView.Get() : nullptr) mark->text = worn;
  }
  if (UITradeItemPreviewView* preview = itemPreviewView.Get()) {
    preview->SetupLocalization();
    preview->SetAction(Localizator::GetTextByTag(r, REPAIR_TAG));
  }
}

void UIRepairScreen::LayOut() const {
  // The panel is fitted first, so that the grid measures its root after the panel has its size.
  if (Node* box = panel.Get()) FitPanel(*box, maxPanelSize, margin);
  if (const Node* root = itemsButtonsRoot.Get()) grid.LayOut(*root);
}

void UIRepairScreen::Show(RepairDataProvider& provider, std::function<void()> closed) {
  // Set before the steps below, because SelectSlot and ShowCoins read the provider from this
  // member.
  provider_ = &provider;
  closed_ = std::move(closed);
  Localize();
  LayOut();
  grid.Refresh(provider);
  SelectSlot(0);
  ShowCoins();
  // Already on the stack: the contents above are refreshed, but the screen is not pushed twice and
  // showClip is not repeated.
  if (const UINavigationController* stack = navigation(); stack && stack->Contains(*this)) return;
  UICanvasController::Show();
  UISounds::Play(runtime(), showClip);
}

void UIRepairScreen::Close() {
  UICanvasController::Close();
  provider_ = nullptr;
  selectedItem_ = ItemInfo();
  // Runs last, with the state already cleared and closed_ emptied, so the callback may call Show
  // again without its new provider or callback being wiped, and it runs once per Show.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

bool UIRepairScreen::SelectItem(int slot) {
  // Starts from a blank item that holds only the slot, so an empty cell can be selected too: its
  // number is remembered while the empty name makes Repair refuse it.
  selectedItem_ = ItemInfo();
  selectedItem_.slot = slot;
  UITradeItemPreviewView* preview = itemPreviewView.Get();
  std::optional<ItemInfo> info;
  if (provider_) info = provider_->GetItemInfo(slot, preview ? preview->icon() : TextureHandle{});
  if (info) {
    // This replaces the slot as well, so the provider's item must carry the index of its cell:
    // Repair and Update compare and reselect by it.
    selectedItem_ = std::move(*info);
    if (preview) {
      preview->ShowItem(selectedItem_, nullptr, resources_);
      preview->SetCondition(selectedItem_.equipFlag == EquipFlag::NonEquipable ? -1.0f : selectedItem_.condition);
      const int price = selectedItem_.repairPrice;
      // A price of 0 disables the button without asking about money; a positive one enables it
      // only if CheckMoney accepts it.
      preview->SetPrice(price, price > 0 && provider_->CheckMoney(price));
    }
  }
  if (preview) preview->SetShow(info.has_value());
  // The empty panel is the counterpart of the preview: one shows exactly when the other does not.
  if (Node* none = nonePreviewView.Get()) none->SetActive(!info);
  return info.has_value();
}

void UIRepairScreen::SelectSlot(int slot) {
  grid.MarkSelected(slot);
  SelectItem(slot);
}

void UIRepairScreen::Repair() {
  if (!provider_ || selectedItem_.name.empty()) return;
  const int price = selectedItem_.repairPrice;
  // Checked here again and not left to the price button, because Enter on a cell reaches Repair
  // from Update without passing through that button.
  if (price <= 0 || !provider_->CheckMoney(price)) return;
  // Kept aside because SelectSlot rebuilds selectedItem_. Selecting the same cell again makes the
  // preview show the condition and price as they are after the repair.
  const int slot = selectedItem_.slot;
  provider_->RepairItem(selectedItem_);
  UISounds::Play(runtime(), repairClip);
  ShowCoins();
  grid.Refresh(*provider_);
  SelectSlot(slot);
}

void UIRepairScreen::ShowCoins() const {
  if (UICoinsView* coins = coinsView.Get(); coins && provider_) coins->SetValue(provider_->GetCoins());
}

bool UIRepairScreen::previewShown() const {
  const UITradeItemPreviewView* preview = itemPreviewView.Get();
  return preview && preview->show();
}

bool UIRepairScreen::priceEnabled() const {
  const UITradeItemPreviewView* preview = itemPreviewView.Get();
  return preview && preview->priceEnabled();
}

void UIRepairScreen::OnClosePressed() {
  // Ignores a close that arrives when the screen is already closed, so hideClip is not played for
  // it.
  if (!provider_) return;
  Close();
  UISounds::Play(runtime(), hideClip);
}

void UIRepairScreen::OnEscapeButton() { OnClosePressed(); }

void UIRepairScreen::Update(float deltaTime) {
  const InputState* input = runtime().Service<InputState>();
  const bool mine = provider_ && show() && OnTop();
  // Decided before the base update, which may move the focus or press the focused cell. With cell
  // 2 selected and the focus on cell 5, Enter gives 5 against 2 and no repair; tested afterwards,
  // the same press could select cell 5 and repair it at once. A focused control that is not a cell
  // gives -1.
  const bool repairOnFocused = mine && input && UIFocusNavigator::SubmitOf(*input) && previewShown() &&
                               grid.IndexOf(dynamic_cast<const UIItemButton*>(focus().focused())) == selectedItem_.slot;
  UICanvasController::Update(deltaTime);
  // The base update may have closed the screen, so the provider is tested a second time.
  if (!mine || !provider_) return;
  // Repeated each frame while the screen is on top, so the layout follows a change of size.
  LayOut();
  if (repairOnFocused) Repair();
}

void UIRepairScreen::Configure(const ComponentConfig& config) {
  UICanvasController::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "closeButton", closeButton, "custom button");
  ReadComponentReference(config, "itemPreviewView", itemPreviewView, "trade item preview");
  ReadComponentReference(config, "noneText", noneText, "text");
  ReadComponentReference(config, "coinsView", coinsView, "coins view");
  ReadNodeReference(config, "itemsButtonsRoot", itemsButtonsRoot);
  ReadNodeReference(config, "nonePreviewView", nonePreviewView);
  ReadNodeReference(config, "panel", panel);
  // Template and count are used once, by grid.Make in Awake, so they must be configured before it;
  // columns, spacing and cell size are read at each layout.
  grid.itemButtonPrefab = f.String("itemButtonPrefab", grid.itemButtonPrefab);
  grid.itemButtonsCount = f.IntIn("itemButtonsCount", 0, 256, grid.itemButtonsCount);
  grid.columns = f.IntIn("columns", 1, 64, grid.columns);
  grid.spacing = f.Float("spacing", grid.spacing);
  grid.maxCellSize = f.Float("maxCellSize", grid.maxCellSize);
  margin = f.Float("margin", margin);
  if (f.Has("maxPanelSize")) maxPanelSize = ReadVector2(f, "maxPanelSize", maxPanelSize);
  showClip = f.String("showClip", showClip);
  hideClip = f.String("hideClip", hideClip);
  buttonClip = f.String("buttonClip", buttonClip);
  repairClip = f.String("repairClip", repairClip);
}

}  // namespace lf

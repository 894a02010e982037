// The inventory screen: the backpack's slots in a grid, and beside them the hero (picture,
// values, coins) or the selected item (picture, facts, use / equip / unequip, drop). Sorts the
// backpack. Reads and changes everything through an InventoryDataProvider; the game is paused by
// its owner while it is up, so all its timing is unscaled.
//
// On a narrow canvas (a small phone held sideways) the slots and the preview cannot stand side by
// side at a size a finger can hit: the grid then takes the whole panel and the selected item's view
// opens over it, filling the panel, until it is closed (its close button, the back key, or after
// an action); the hero's view is not shown there.
//
// Keys: arrows (d-pad) move through the slots and buttons, Enter (A) selects a slot and, on the
// selected one, uses or equips it; Delete drops the selected item; Escape (B) closes the item view,
// then the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "hero/inventory/ItemInfo.h"
#include "platform/ui/UiRect.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICanvasController.h"

namespace lf {

class InventoryDataProvider;
class Node;
class UiText;
class UICustomButton;
class UIInventaryPreviewPanel;
class UIItemButton;

class UIInventoryScreen : public UICanvasController {
 public:
  static constexpr const char* TITLE_TAG = "inventory.title";
  static constexpr const char* SORT_TAG = "inventory.sort";
  static constexpr const char* USE_TAG = "inventory.use";
  static constexpr const char* EQUIP_TAG = "inventory.equip";
  static constexpr const char* UNEQUIP_TAG = "inventory.unequip";
  static constexpr const char* CLOSE_TAG = "inventory.close";
  static constexpr const char* WORN_TAG = "inventory.worn";

  std::string showClip;
  std::string hideClip;
  std::string buttonClip;
  Weak<UiText> titleLabel;
  Weak<UICustomButton> closeButton;
  Weak<UICustomButton> sortButton;
  Weak<UIInventaryPreviewPanel> previewPanel;
  Weak<Node> itemsButtonsRoot;
  std::string itemButtonPrefab = "UIItemButton";  // template of one slot button
  int itemButtonsCount = 24;
  int columns = 6;
  float spacing = 8.0f;    // between slot buttons, canvas units
  float maxCellSize = 112.0f;
  // The panel holding everything, fitted into its parent less `margin` and at most maxPanelSize.
  Weak<Node> panel;
  glm::vec2 maxPanelSize{1280.0f, 720.0f};
  float margin = 12.0f;
  // Panels narrower than this (canvas units) use the compact layout above.
  float compactBelow = 720.0f;

  // `provider` must stay alive while the screen is up. Refreshes the slots and the hero's values,
  // draws the hero into the hero view, shows the hero view, pushes the screen and plays showClip.
  // `closed` runs once when the screen closes (by its close button, the back key, or after an item
  // was used that starts something in the world).
  void Show(InventoryDataProvider& provider, std::function<void()> closed = {});
  // Pops the screen, releases the provider and calls the closed callback.
  void Close() override;

  // -1 selects nothing (the hero view shows).
  void SelectSlot(int index);
  int selectedSlot() const { return selectedSlot_; }
  const std::optional<ItemInfo>& selectedItem() const { return selectedItem_; }
  const std::vector<Weak<UIItemButton>>& itemButtons() const { return itemButtons_; }
  // Whether the last layout was the compact one.
  bool compact() const { return compact_; }

  // "titleLabel", "closeButton", "sortButton", "previewPanel", "itemsButtonsRoot", "panel" (nodes),
  // "itemButtonPrefab" (a template name), "itemButtonsCount", "columns", "spacing", "maxCellSize",
  // "maxPanelSize", "margin", "compactBelow", "showClip", "hideClip", "buttonClip", and the screen fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  bool handleEscapeButton() const override { return provider_ != nullptr; }
  void OnEscapeButton() override;
  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void MakeButtons();
  void LayOut();
  // Places the grid and the preview for the side-by-side or the compact layout, and shows what
  // the compact one hides.
  void ArrangeParts(bool compact);
  void Localize() const;
  void RefreshButtons();
  void RefreshStats();
  void OnClosePressed();
  void OnSortPressed();
  void OnAction();
  void OnDrop();
  void AfterChange();
  int FocusedSlot();
  // The worn piece in the same place as an unworn item, or nullptr.
  const ItemInfo* WornCounterpart(const ItemInfo& item) const;

  InventoryDataProvider* provider_ = nullptr;
  std::function<void()> closed_;
  std::vector<Weak<UIItemButton>> itemButtons_;
  // What each cell showed at the last refresh: the worn pieces an item is compared with.
  std::vector<std::optional<ItemInfo>> cells_;
  std::optional<ItemInfo> selectedItem_;
  int selectedSlot_ = -1;
  bool compact_ = false;
  // The template's places of the grid and the preview, for the side-by-side layout.
  std::optional<UiRectLayout> gridLayout_;
  std::optional<UiRectLayout> previewLayout_;
};

}  // namespace lf

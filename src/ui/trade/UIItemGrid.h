// The slot grid of the trade and repair screens: the slot buttons made from their template under a
// root, laid out as the largest square cells that fit, and refreshed from an item list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class ItemListDataProvider;
class Node;
class Runtime;
class UIItemButton;

struct UIItemGrid {
  std::string itemButtonPrefab = "UIItemButton";
  int itemButtonsCount = 24;
  int columns = 6;
  float spacing = 6.0f;  // canvas units between cells
  float maxCellSize = 112.0f;
  std::vector<Weak<UIItemButton>> buttons;

  // Makes the buttons under root ("Slot0", "Slot1", ...); `pressed(i)` runs when button i goes
  // down, through a subscription handed to `keep` (the screen keeps it). A missing template makes
  // none.
  void Make(Runtime& runtime, Node& root, const std::function<void(int)>& pressed,
            const std::function<void(Subscription)>& keep);
  // Centred across the root's width, from its top down.
  void LayOut(const Node& root) const;
  // For each cell below the provider's count: enabled with its picture, worn mark and condition
  // when the provider describes it, disabled otherwise. Buttons past the count stay as they were.
  void Refresh(ItemListDataProvider& provider) const;
  // Button `slot` marked selected, all others not (-1 marks none).
  void MarkSelected(int slot) const;
  // The index of the button that has the keyboard focus, or -1.
  int IndexOf(const UIItemButton* button) const;
};

}  // namespace lf

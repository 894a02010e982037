// The trade and repair screens' slot grid.
#include "ui/trade/UIItemGrid.h"

#include <algorithm>
#include <cmath>

#include "hero/inventory/DataProviders.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiRect.h"
#include "ui/framework/UICustomButton.h"
#include "ui/inventory/UIItemButton.h"

namespace lf {

// Builds a grid of slot buttons and keeps it in step with an item list. Make fills `buttons` and
// comes first, once, because it appends; a button's index there is the slot number the other
// methods use. LayOut works from the root's current size and can be repeated after a resize. The
// buttons are held weakly, so one that is gone is skipped and the others keep their numbers.
void UIItemGrid::Make(Runtime& runtime, Node& root, const std::function<void(int)>& pressed,
                      const std::function<void(Subscription)>& keep) {
  for (int i = 0; i < itemButtonsCount; ++i) {
    UIItemButton* button = UIItemButton::Instantiate(runtime, itemButtonPrefab, root);
    if (!button) {
      Log::Warning("UIItemGrid: no slot button template \"" + itemButtonPrefab + "\"");
      break;
    }
    button->node().SetName("Slot" + std::to_string(i));
    // `pressed` is copied into the handler, which outlives the reference passed to Make.
    keep(button->onButtonDown.Subscribe([pressed, i](UICustomButton&) { pressed(i); }));
    buttons.emplace_back(button);
  }
}

void UIItemGrid::LayOut(const Node& root) const {
  const UiRect* rootRect = root.GetComponent<UiRect>();
  if (!rootRect || buttons.empty()) return;
  const int cols = std::max(1, columns);
  // Rounds up, so a partly filled last row counts: 24 buttons in 6 columns give 29 / 6 = 4 rows,
  // 25 give 30 / 6 = 5.
  const int rows = (static_cast<int>(buttons.size()) + cols - 1) / cols;
  const glm::vec2 size = rootRect->size();
  // The tighter direction decides. A 700 x 400 root with 6 columns, 4 rows and spacing 6 allows
  // 111.7 across and 95.5 down, so cells are 95; the grid is then 600 wide and starts at x = 50.
  // The lower bound of 1 keeps the size positive in a root too small for the gaps.
  const float cell = std::max(
      1.0f, std::floor(std::min({(size.x - spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols),
                                  (size.y - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                                  maxCellSize})));
  const float width = cell * static_cast<float>(cols) + spacing * static_cast<float>(cols - 1);
  const glm::vec2 origin((size.x - width) * 0.5f, 0.0f);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const UIItemButton* button = buttons[i].Get();
    UiRect* rect = button ? button->node().GetComponent<UiRect>() : nullptr;
    if (!rect) continue;
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    // Anchors and pivot at the top left make the position an offset from the root's top left
    // corner, hence the negative y for lower rows.
    rect->layout.anchorMin = rect->layout.anchorMax = glm::vec2(0.0f, 1.0f);
    rect->layout.pivot = glm::vec2(0.0f, 1.0f);
    rect->layout.sizeDelta = glm::vec2(cell);
    rect->layout.anchoredPosition =
        origin + glm::vec2(static_cast<float>(col) * (cell + spacing), -static_cast<float>(row) * (cell + spacing));
  }
}

void UIItemGrid::Refresh(ItemListDataProvider& provider) const {
  const int count = std::min(provider.GetItemsCount(), static_cast<int>(buttons.size()));
  for (int i = 0; i < count; ++i) {
    UIItemButton* button = buttons[static_cast<std::size_t>(i)].Get();
    if (!button) continue;
    const std::optional<ItemInfo> info = provider.GetItemInfo(i, button->icon());
    if (!info) {
      button->SetDisable(true);
      continue;
    }
    button->SetDisable(false);
    button->SetEquipped(info->equipFlag == EquipFlag::Equipped);
    button->SetCondition(info->condition);
  }
}

void UIItemGrid::MarkSelected(int slot) const {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (UIItemButton* button = buttons[i].Get()) button->SetSelected(static_cast<int>(i) == slot);
  }
}

int UIItemGrid::IndexOf(const UIItemButton* button) const {
  // Needed before the search: a button that is gone also reads as null and would match.
  if (!button) return -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].Get() == button) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace lf

// One inventory slot in a grid: the item's rendered picture, the equipped mark, a condition bar
// in the colour of its wear band, and a background coloured by state (empty, selected, new).
#pragma once

#include <glm/vec4.hpp>

#include "platform/render/RenderHandles.h"
#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class Node;
class UIEquipmentConditionPanel;
class UiImage;
class UiRawImage;
class UiText;

class UIItemButton : public UICustomButton {
 public:
  // Depth-buffer bits the picture's target is asked for (the renderer's targets choose their own).
  static constexpr int DEFAULT_BUFFER = 16;

  struct Condition {
    Weak<Node> element;   // the bar's object
    Weak<UiImage> view;   // the filled part
  };

  int iconSize = 128;
  Weak<UiImage> background;
  Weak<UiRawImage> iconView;
  Weak<UiText> equipView;
  Condition conditionView;
  // The wear bands of the display's condition marks: the bar takes its own band's colour.
  Weak<UIEquipmentConditionPanel> conditionBands;
  glm::vec4 defaultColor{1.0f};
  glm::vec4 selectedColor{1.0f};
  glm::vec4 disableColor{1.0f};
  glm::vec4 highlightingColor{1.0f};

  // The picture's render target, made on first use (an iconSize square) and shown by iconView;
  // none without a renderer.
  TextureHandle icon();

  // Not interactable; the picture, the equipped mark and the condition bar show only when enabled.
  void SetDisable(bool value) override;
  bool disable() const override;
  // Ignored while disabled. Selecting clears the highlighting (the new item has been looked at).
  void SetSelected(bool value);
  bool selected() const { return isSelected_; }
  void SetHighlighting(bool value);
  bool highlighting() const { return highlighting_; }
  void SetEquipped(bool value);
  // Remaining condition 0..1: the bar shows only strictly between 0 and 1.
  void SetCondition(float value);

  // A copy of the template `templateName` under parent; nullptr when it is missing or holds no
  // UIItemButton.
  static UIItemButton* Instantiate(Runtime& runtime, std::string_view templateName, Node& parent);

  // "iconSize", "background", "iconView", "equipView", "conditionElement", "conditionView",
  // "conditionBands" (a node with a UIEquipmentConditionPanel), "defaultColor", "selectedColor",
  // "disableColor", "highlightingColor", and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowBackground() const;
  void ShowContent() const;

  TextureHandle renderTexture_;
  bool isSelected_ = false;
  bool highlighting_ = false;
  bool equipped_ = false;
  float condition_ = 1.0f;
};

}  // namespace lf

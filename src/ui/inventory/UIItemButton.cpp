// An inventory slot button.
#include "ui/inventory/UIItemButton.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/hud/UIEquipmentConditionPanel.h"

namespace lf {

// The target is created once and kept until OnDestroy, so repeated calls hand back the same
// texture, and a later change of iconSize does not resize it. Without a RenderScene nothing is
// stored, so the next call tries again.
TextureHandle UIItemButton::icon() {
  if (renderTexture_) return renderTexture_;
  RenderScene* scene = runtime().Service<RenderScene>();
  if (!scene) return {};
  // iconSize is a public field that can be set without passing through Configure's range, so the
  // edge is held to at least 1 pixel here.
  const int edge = std::max(1, iconSize);
  renderTexture_ = scene->renderer().CreateRenderTarget({edge, edge}, {TextureFilter::Linear, TextureWrap::Clamp});
  if (UiRawImage* view = iconView.Get()) view->texture = renderTexture_;
  return renderTexture_;
}

// The base class goes first because ShowContent reads the new state back through disable().
void UIItemButton::SetDisable(bool value) {
  UICustomButton::SetDisable(value);
  ShowContent();
  if (UiImage* image = background.Get()) {
    image->color = value ? disableColor : (highlighting_ ? highlightingColor : defaultColor);
  }
}

bool UIItemButton::disable() const { return UICustomButton::disable(); }

// A disabled button keeps its earlier selection, since the call returns before the flag changes.
// Highlighting does not come back: a highlighted button that is selected and then deselected ends
// in defaultColor.
void UIItemButton::SetSelected(bool value) {
  if (disable()) return;
  isSelected_ = value;
  if (value) highlighting_ = false;
  ShowBackground();
}

// The flag is stored even while the button is disabled. Only the repaint is held back, so
// disableColor stays until SetDisable(false) picks the highlighting up.
void UIItemButton::SetHighlighting(bool value) {
  highlighting_ = value;
  if (!disable()) ShowBackground();
}

void UIItemButton::SetEquipped(bool value) {
  equipped_ = value;
  ShowContent();
}

void UIItemButton::SetCondition(float value) {
  condition_ = value;
  ShowContent();
}

void UIItemButton::ShowBackground() const {
  UiImage* image = background.Get();
  if (!image) return;
  // Selection wins over highlighting: highlighting a selected button shows only once it is
  // deselected.
  image->color = isSelected_ ? selectedColor : (highlighting_ ? highlightingColor : defaultColor);
}

// Everything is worked out again from the stored flags, so the setters may be called in any order,
// also while disabled.
void UIItemButton::ShowContent() const {
  const bool enabled = !disable();
  if (UiRawImage* view = iconView.Get()) view->node().SetActive(enabled);
  if (UiText* mark = equipView.Get()) mark->node().SetActive(enabled && equipped_);
  const bool bar = enabled && condition_ > 0.0f && condition_ < 1.0f;
  if (Node* element = conditionView.element.Get()) element->SetActive(bar);
  if (UiImage* fill = conditionView.view.Get(); fill && bar) {
    // The fill takes the remaining condition but the colour lookup takes wear: a condition of 0.25
    // fills a quarter of the bar and asks for the colour at 0.75.
    fill->fill.amount = condition_;
    // The display's bands count wear (0 whole .. 1 broken).
    if (const UIEquipmentConditionPanel* bands = conditionBands.Get()) fill->color = bands->ColorFor(1.0f - condition_);
  }
}

UIItemButton* UIItemButton::Instantiate(Runtime& runtime, std::string_view templateName, Node& parent) {
  Node* node = runtime.Instantiate(templateName, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &parent);
  if (!node) return nullptr;
  UIItemButton* button = node->GetComponent<UIItemButton>();
  if (!button) {
    Log::Error("templates/" + std::string(templateName) + ": no UIItemButton on its root");
    // The copy already hangs under the parent here, so it has to be removed before reporting
    // failure, or a stray node would stay among the slots.
    node->Destroy();
  }
  return button;
}

void UIItemButton::Awake() {
  UICustomButton::Awake();
  ShowContent();
  ShowBackground();
}

// The button owns its picture's target and gives it back to the renderer here. If icon() never
// made one there is nothing to release.
void UIItemButton::OnDestroy() {
  if (!renderTexture_) return;
  if (RenderScene* scene = runtime().Service<RenderScene>()) scene->renderer().DestroyTexture(renderTexture_);
  renderTexture_ = {};
}

void UIItemButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  const JsonReader& f = config.fields();
  iconSize = f.IntIn("iconSize", 1, 4096, iconSize);
  ReadComponentReference(config, "background", background, "image");
  ReadComponentReference(config, "iconView", iconView, "raw image");
  ReadComponentReference(config, "equipView", equipView, "text");
  ReadNodeReference(config, "conditionElement", conditionView.element);
  ReadComponentReference(config, "conditionView", conditionView.view, "image");
  ReadComponentReference(config, "conditionBands", conditionBands, "equipment condition panel");
  defaultColor = f.Color("defaultColor", defaultColor);
  selectedColor = f.Color("selectedColor", selectedColor);
  disableColor = f.Color("disableColor", disableColor);
  highlightingColor = f.Color("highlightingColor", highlightingColor);
}

}  // namespace lf

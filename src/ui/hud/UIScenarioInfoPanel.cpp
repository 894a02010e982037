// The scenario's progress panel.
#include "ui/hud/UIScenarioInfoPanel.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Writes progress into a filled image and switches a node on or off, holding no copy of either
// value: the getters read the widgets back. Without a live view, showing and hiding act on the
// component's own node; without a bar, SetProgress does nothing and progress() gives 0.
Node* UIScenarioInfoPanel::panel() const {
  if (Node* set = view.Get()) return set;
  return &node();
}

void UIScenarioInfoPanel::SetProgress(float value) {
  if (UiImage* bar = progressBar.Get()) bar->fill.amount = std::clamp(value, 0.0f, 1.0f);
}

float UIScenarioInfoPanel::progress() const {
  const UiImage* bar = progressBar.Get();
  return bar ? bar->fill.amount : 0.0f;
}

void UIScenarioInfoPanel::SetShow(bool value) { panel()->SetActive(value); }

bool UIScenarioInfoPanel::show() const { return panel()->activeSelf(); }

void UIScenarioInfoPanel::Configure(const ComponentConfig& config) {
  ReadNodeReference(config, "view", view);
  ReadComponentReference(config, "progressBar", progressBar, "image");
}

}  // namespace lf

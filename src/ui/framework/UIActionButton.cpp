// Buttons with a text label.
#include "ui/framework/UIActionButton.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// Gives a button a text label that code can read and replace; without a label, reading gives an
// empty string and writing does nothing.
std::string UIActionButton::text() const {
  const UiText* view = textView.Get();
  return view ? view->text : std::string();
}

void UIActionButton::SetText(std::string_view value) {
  if (UiText* view = textView.Get()) view->text = std::string(value);
}

void UIActionButton::Awake() {
  UICustomButton::Awake();
  // The search is only a fallback: a label that is already set is kept.
  if (!textView) textView = node().GetComponentInChildren<UiText>(true);
}

void UIActionButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  ReadComponentReference(config, "textView", textView, "text");
}

}  // namespace lf

// A titled value.
#include "ui/inventory/UIParamField.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

// An absent label gives nullopt and an existing but blank one gives an empty string, so a caller
// can tell them apart.
std::optional<std::string> UIParamField::title() const {
  if (const UiText* label = titleLabel.Get()) return label->text;
  return std::nullopt;
}

// The label is the only store for the text: without one the text is dropped, and title() still
// returns nothing.
void UIParamField::SetTitle(std::string_view text) {
  if (UiText* label = titleLabel.Get()) label->text = std::string(text);
}

void UIParamField::SetValue(std::string_view text) {
  if (UiText* label = valueLabel.Get()) label->text = std::string(text);
}

// Unlike title(), a missing label and a blank one both give an empty string.
std::string UIParamField::value() const {
  const UiText* label = valueLabel.Get();
  return label ? label->text : std::string();
}

void UIParamField::SetShown(bool shown) { node().SetActive(shown); }

void UIParamField::Configure(const ComponentConfig& config) {
  ReadComponentReference(config, "titleLabel", titleLabel, "text");
  ReadComponentReference(config, "valueLabel", valueLabel, "text");
}

}  // namespace lf

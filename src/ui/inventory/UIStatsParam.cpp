// A stats-points row.
#include "ui/inventory/UIStatsParam.h"

#include <string>

#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

// Writes one stat's value and colour into its row. The row holds no number of its own: the
// stats-points screen passes in the total and whether it was modified, and subscribes to the two
// buttons itself. A missing value text makes both setters do nothing.
void UIStatsParam::SetValue(int value) const {
  if (UiText* text = valueText.Get()) text->text = std::to_string(value);
}

void UIStatsParam::SetModified(bool modified) const {
  if (UiText* text = valueText.Get()) text->color = modified ? modifiedColor : defaultColor;
}

void UIStatsParam::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "nameText", nameText, "text");
  ReadComponentReference(config, "valueText", valueText, "text");
  ReadComponentReference(config, "descriptionText", descriptionText, "text");
  ReadComponentReference(config, "addButton", addButton, "custom button");
  ReadComponentReference(config, "removeButton", removeButton, "custom button");
  // The present colours are passed as fallbacks for the config's values.
  defaultColor = f.Color("defaultColor", defaultColor);
  modifiedColor = f.Color("modifiedColor", modifiedColor);
}

}  // namespace lf

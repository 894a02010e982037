// The worn equipment's condition marks.
#include "ui/hud/UIEquipmentConditionPanel.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"

namespace lf {

glm::vec4 UIEquipmentConditionPanel::ColorFor(float value) const {
  if (previewConditions.empty()) return glm::vec4(1.0f);
  for (const PreviewCondition& condition : previewConditions) {
    // The comparison is strict, so a value equal to a threshold belongs to the next band: with
    // thresholds 0.5 and 1, 0.5 takes the second colour.
    if (condition.value > value) return condition.imageColor;
  }
  // Beyond the last threshold: that band's colour. (Falling back to the first entry would show a
  // piece worn past every threshold in the colour of a whole one.)
  return previewConditions.back().imageColor;
}

void UIEquipmentConditionPanel::UpdateView(std::span<const float> values) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    UiImage* image = items[i].Get();
    if (!image) continue;
    image->color = ColorFor(i < values.size() ? values[i] : 0.0f);
  }
}

void UIEquipmentConditionPanel::Awake() {
  // Paths read by Configure are resolved here, against the node's children.
  for (std::size_t i = 0; i < itemPaths_.size(); ++i) {
    Node* found = node().Find(itemPaths_[i]);
    UiImage* image = found ? found->GetComponent<UiImage>() : nullptr;
    if (!image) Log::Warning(configPath_ + ".items[" + std::to_string(i) + "]: no image at \"" + itemPaths_[i] + "\"");
    // A missing image is still added, as an empty reference, so that items[i] keeps matching
    // values[i] for the slots after it.
    items.emplace_back(image);
  }
  itemPaths_.clear();
}

void UIEquipmentConditionPanel::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  itemPaths_.clear();
  configPath_ = f.path();
  f.Array("items", [this](const JsonReader& item, std::size_t) { itemPaths_.push_back(item.AsString()); });
  // A list given by the template replaces the present one; without the field the present one
  // stays.
  if (f.Has("previewConditions")) previewConditions.clear();
  f.Array("previewConditions", [this](const JsonReader& entry, std::size_t) {
    PreviewCondition condition;
    condition.value = entry.Float("value", condition.value, Presence::Required);
    condition.imageColor = entry.Color("imageColor", condition.imageColor);
    // ColorFor takes the first match and so relies on rising values. An entry out of order is
    // reported and dropped: of 0.3, 0.6, 0.5, 0.9 the third goes, and 0.9 is then compared with
    // 0.6.
    if (!previewConditions.empty() && condition.value <= previewConditions.back().value) {
      entry.FieldError("value", "must be greater than the previous entry's");
      return;
    }
    previewConditions.push_back(condition);
  });
}

}  // namespace lf

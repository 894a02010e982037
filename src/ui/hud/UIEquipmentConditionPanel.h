// Small colour marks for the worn equipment, one per equipment slot (head, main hand, off hand,
// body), coloured by the worn piece's wear: 0 whole .. 1 broken, as the hero keeps it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiImage;

class UIEquipmentConditionPanel : public Component {
 public:
  // A band of values: those below `value` (and at or above the previous entry's) take imageColor.
  struct PreviewCondition {
    float value = 0.0f;
    glm::vec4 imageColor{1.0f};
  };

  std::vector<Weak<UiImage>> items;  // one per equipment slot
  std::vector<PreviewCondition> previewConditions;  // ascending values

  // Colours image i by values[i] (0 where values is shorter).
  void UpdateView(std::span<const float> values);
  // The colour of the first entry whose value is greater than value; a value at or beyond every
  // entry takes the last entry's colour (its own band, beyond the last threshold). White without
  // entries.
  glm::vec4 ColorFor(float value) const;

  // "items": [paths below this node to nodes with a UiImage], "previewConditions":
  // [{"value", "imageColor"}] in ascending order of value.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  std::vector<std::string> itemPaths_;
  std::string configPath_;  // where the template wrote the paths, for messages
};

}  // namespace lf

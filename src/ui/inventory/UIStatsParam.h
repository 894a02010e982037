// One row of the stats-points screen: the stat's name, its value (coloured while points were
// added in this visit), what a point gives, and the add and remove buttons.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiText;
class UICustomButton;

class UIStatsParam : public Component {
 public:
  Weak<UiText> nameText;
  Weak<UiText> valueText;
  Weak<UiText> descriptionText;
  glm::vec4 defaultColor{1.0f};
  glm::vec4 modifiedColor{0.0f, 1.0f, 0.0f, 1.0f};
  Weak<UICustomButton> addButton;
  Weak<UICustomButton> removeButton;

  void SetValue(int value) const;
  void SetModified(bool modified) const;

  // "nameText", "valueText", "descriptionText", "addButton", "removeButton" (nodes),
  // "defaultColor", "modifiedColor".
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

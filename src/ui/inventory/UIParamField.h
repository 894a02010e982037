// A titled value in a panel ("Strength" "+2"); either label may be missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UiText;

class UIParamField : public Component {
 public:
  Weak<UiText> titleLabel;
  Weak<UiText> valueLabel;

  // Nothing without a title label.
  std::optional<std::string> title() const;
  void SetTitle(std::string_view text);
  void SetValue(std::string_view text);
  std::string value() const;
  // Switches the field's node on or off.
  void SetShown(bool shown);

  // "titleLabel", "valueLabel" (nodes with a UiText).
  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

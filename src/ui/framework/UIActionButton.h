// A button with a text label.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Weak.h"
#include "ui/framework/UICustomButton.h"

namespace lf {

class UiText;

class UIActionButton : public UICustomButton {
 public:
  Weak<UiText> textView;  // default: the first text below this node

  std::string text() const;
  void SetText(std::string_view value);

  // "textView" (a node), and the UICustomButton fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
};

}  // namespace lf

// A layout aid for writers of texts: when the scene starts, the text widget's current text is laid
// out in the widget's rectangle with the widget's own settings, and the number of characters that
// are visible is written to the log. Nothing on screen changes.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class UiText;

class TextContent : public Component {
 public:
  Weak<UiText> text;  // "text": the node of the widget (its own node when not given)

  // The line written at start: "<node>: <visible> of <total> characters visible".
  std::string Report();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;
};

// "TextContent".
void RegisterTextContentComponents(ComponentRegistry& registry);

}  // namespace lf

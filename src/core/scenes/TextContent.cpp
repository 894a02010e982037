/*
 * Start logs one Report(), which takes the character counts from the widget's layout. The widget
 * is the configured one or, failing that, one on the component's own node.
 */
#include "core/scenes/TextContent.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiText.h"

namespace lf {

std::string TextContent::Report() {
  UiText* widget = text.Get();
  // The fallback is looked up for this report only and not stored in text.
  if (!widget) widget = node().GetComponent<UiText>();
  if (!widget) return node().name() + ": no text widget";
  const TextLayout& layout = widget->layout();
  return widget->node().name() + ": " + std::to_string(layout.visibleCharacters) + " of " +
         std::to_string(layout.totalCharacters) + " characters visible";
}

void TextContent::Start() { Log::Info(Report()); }

void TextContent::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  // The callback holds its own copy of the reader, so it can report a field error without relying
  // on this call's local reference.
  config.NodeReference("text", [this, fields](Node* node) {
    text = node ? node->GetComponent<UiText>() : nullptr;
    if (node && !text) fields.FieldError("text", "the node \"" + node->name() + "\" has no text widget");
  });
}

void RegisterTextContentComponents(ComponentRegistry& registry) { registry.Register<TextContent>("TextContent"); }

}  // namespace lf

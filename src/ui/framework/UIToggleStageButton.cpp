// Switches with a moving knob and a localised label.
#include "ui/framework/UIToggleStageButton.h"

#include "core/localization/Localizator.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

namespace {

// Works on a copy of the state and passes each current value as the fallback, so a template may
// give just some of the fields and the rest stay as they were.
UIToggleStageButton::State ReadState(const JsonReader& reader, UIToggleStageButton::State state) {
  state.text = reader.String("text", state.text);
  state.color = reader.Color("color", state.color);
  state.togglePosition = ReadVector2(reader, "togglePosition", state.togglePosition);
  state.textPosition = ReadVector2(reader, "textPosition", state.textPosition);
  return state;
}

// Takes the common graphic type so that the knob's image and the label's text can share it; what
// moves is the UiRect on the graphic's node.
void MoveTo(const UiGraphic* graphic, glm::vec2 position) {
  if (!graphic) return;
  if (UiRect* rect = graphic->node().GetComponent<UiRect>()) rect->layout.anchoredPosition = position;
}

}  // namespace

void UIToggleStageButton::SetEnable(bool value) {
  // Recorded before any widget is looked up, so enabledState() is right even when widgets are
  // missing.
  enabled_ = value;
  const State& state = value ? enableState : disableState;
  if (UiImage* image = background.Get()) image->color = state.color;
  MoveTo(toggle.Get(), state.togglePosition);
  MoveTo(label.Get(), state.textPosition);
  // The state holds a key, translated at this moment; a later change of language shows once
  // SetEnable runs again.
  if (UiText* text = label.Get()) text->text = Localizator::GetTextByTag(runtime(), state.text);
}

void UIToggleStageButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "background", background, "image");
  ReadComponentReference(config, "toggle", toggle, "image");
  ReadComponentReference(config, "title", title, "text");
  ReadComponentReference(config, "label", label, "text");
  enableState = ReadState(f.Object("enableState"), enableState);
  disableState = ReadState(f.Object("disableState"), disableState);
}

}  // namespace lf

// The price button.
#include "ui/inventory/UIPriceButton.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

namespace {

// UTF-8 code points, as a reader counts characters.
int CodePoints(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx. Leaving those out
    // counts characters: "12€" is five bytes but counts as 3.
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

}  // namespace

std::string UIPriceButton::text() const {
  const UiText* view = textView.Get();
  return view ? view->text : std::string();
}

// The label and the icon are handled separately, so the icon moves even when there is no text
// view.
void UIPriceButton::SetText(const std::string& value) {
  if (UiText* view = textView.Get()) view->text = value;
  UiImage* icon = iconView.Get();
  UiRect* rect = icon ? icon->node().GetComponent<UiRect>() : nullptr;
  // Worked out from iconPivot each time rather than from the current place, so repeated calls do
  // not add up. With a pivot of (10, 0) and an offset of (6, 0), "250" puts the icon at (28, 0).
  if (rect) rect->layout.anchoredPosition = iconPivot + iconOffset * static_cast<float>(CodePoints(value));
}

void UIPriceButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "textView", textView, "text");
  ReadComponentReference(config, "iconView", iconView, "image");
  iconPivot = ReadVector2(f, "iconPivot", iconPivot);
  iconOffset = ReadVector2(f, "iconOffset", iconOffset);
}

}  // namespace lf

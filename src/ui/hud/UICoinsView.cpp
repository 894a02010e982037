// The coins counter.
#include "ui/hud/UICoinsView.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UiConfigReading.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

namespace {

// Characters as a reader counts them: UTF-8 code points, not bytes.
int CodePoints(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
  // characters: "é" is two bytes but counts once.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

}  // namespace

// The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered bounds.
// With a maxValue of 99999, 120000 shows as 99999.
void UICoinsView::SetValue(int value) { SetText(std::to_string(std::clamp(value, 0, std::max(0, maxValue)))); }

void UICoinsView::SetText(const std::string& text) {
  if (UiText* view = textView.Get()) view->text = text;
  UiImage* icon = iconView.Get();
  UiRect* rect = icon ? icon->node().GetComponent<UiRect>() : nullptr;
  // Worked out from the pivot each time, so repeated calls don't add up: with the default pivot
  // and offset, "250" puts the icon at x = 36.
  if (rect) rect->layout.anchoredPosition = iconPivot + iconOffset * static_cast<float>(CodePoints(text));
}

void UICoinsView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  ReadComponentReference(config, "textView", textView, "text");
  ReadComponentReference(config, "iconView", iconView, "image");
  iconPivot = ReadVector2(f, "iconPivot", iconPivot);
  iconOffset = ReadVector2(f, "iconOffset", iconOffset);
  maxValue = f.Int("maxValue", maxValue);
}

}  // namespace lf

// Buttons showing one sprite of several.
#include "ui/framework/UIStateButton.h"

#include "platform/ui/UiImage.h"
#include "ui/framework/UIConfigReading.h"

namespace lf {

void UIStateButton::SetState(int i) {
  UiImage* image = view.Get();
  if (!image) return;
  // The sprite held for the previous state is dropped along with its name, so the two fields don't
  // disagree.
  image->sprite = {};
  // With 3 sprites, 2 picks the last one; -1 and 3 both give an empty name.
  image->spriteName = i >= 0 && i < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(i)] : std::string();
}

void UIStateButton::Configure(const ComponentConfig& config) {
  UICustomButton::Configure(config);
  ReadComponentReference(config, "view", view, "image");
  config.fields().Array("sprites", [&](const JsonReader& item, std::size_t) { sprites.push_back(item.AsString()); });
}

}  // namespace lf

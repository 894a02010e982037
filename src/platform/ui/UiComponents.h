// The toolkit's component names for templates.
#pragma once

namespace lf {

class ComponentRegistry;

// "UiCanvas", "UiRect", "UiSafeArea", "UiCanvasGroup", "UiRectMask", "UiImage", "UiRawImage",
// "UiText", "UiButton", "UiInputField", "UiTween".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace lf

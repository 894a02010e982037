// Registration of the toolkit's components.
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRawImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRectMask.h"
#include "platform/ui/UiSafeArea.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTween.h"

namespace lf {

// Ties each widget class to the string templates use for it, so these strings must match what
// template data spells. Renaming a C++ class leaves templates working as long as its string stays
// the same. UiGraphic has no entry because its Draw is pure virtual, so it can't be created on its
// own.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<UiCanvas>("UiCanvas");
  registry.Register<UiRect>("UiRect");
  registry.Register<UiSafeArea>("UiSafeArea");
  registry.Register<UiCanvasGroup>("UiCanvasGroup");
  registry.Register<UiRectMask>("UiRectMask");
  registry.Register<UiImage>("UiImage");
  registry.Register<UiRawImage>("UiRawImage");
  registry.Register<UiText>("UiText");
  registry.Register<UiButton>("UiButton");
  registry.Register<UiInputField>("UiInputField");
  registry.Register<UiTween>("UiTween");
}

}  // namespace lf

// The preview pictures' component names.
#include "presentation/preview/PreviewComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/preview/HeroRenderer.h"
#include "presentation/preview/ItemRenderer.h"

namespace lf {

// Binds the item and hero picture renderers to fixed names; changing either string breaks the
// templates that use it.
void RegisterPreviewComponents(ComponentRegistry& registry) {
  registry.Register<ItemRenderer>("ItemRenderer");
  registry.Register<HeroRenderer>("HeroRenderer");
}

}  // namespace lf

// Fixed town elements.
#include "town/TownInteractableElement.h"

#include "platform/scene/ComponentConfig.h"

namespace lf {

// Fields missing from the config keep their current values. Derived classes call this before
// reading their own fields.
void TownInteractableElement::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  disable = f.Bool("disable", disable);
  radius = f.Float("radius", radius);
}

}  // namespace lf

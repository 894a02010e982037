#include "creatures/registration/CreatureComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterCreatureComponents(ComponentRegistry& /*registry*/) {}

}  // namespace lf

#include "presentation/bars/BarComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterBarComponents(ComponentRegistry& /*registry*/) {}

}  // namespace lf

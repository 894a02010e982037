/*
 * Ties the linear and the circular bar type to the names under which the component registry holds
 * them.
 */
#include "presentation/bars/BarComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/bars/DynamicCircleBar.h"
#include "presentation/bars/DynamicLinearBar.h"

namespace lf {

void RegisterBarComponents(ComponentRegistry& registry) {
  registry.Register<DynamicLinearBar>("DynamicLinearBar");
  registry.Register<DynamicCircleBar>("DynamicCircleBar");
}

}  // namespace lf

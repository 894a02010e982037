#include "app/RegisterComponents.h"

#include "core/scenes/CoreComponents.h"

namespace lf {

void RegisterGameComponents(ComponentRegistry& registry) { RegisterCoreComponents(registry); }

}  // namespace lf

// Registration of the statistics' components.
#include "game/statistics/FinalController.h"
#include "game/statistics/PlayerSocialController.h"
#include "game/statistics/StatisticController.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

// Registers the final scene's driver and the floor's counters, and calls RegisterSocialComponents
// for the social one, so a single call covers all three.
void RegisterStatisticComponents(ComponentRegistry& registry) {
  registry.Register<FinalController>("FinalController");
  registry.Register<StatisticController>("StatisticController");
  RegisterSocialComponents(registry);
}

}  // namespace lf

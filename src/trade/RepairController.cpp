// The repairer.
#include "trade/RepairController.h"

#include "hero/controller/HeroController.h"

namespace lf {

void RepairController::StartService(HeroController& hero) { hero.Repair(); }

}  // namespace lf

// The repairer.
#include "trade/RepairController.h"

#include "hero/controller/HeroController.h"
#include "platform/scene/Runtime.h"
#include "ui/trade/UIRepairScreen.h"

namespace lf {

// Only raises the request; the base class's Update then watches serviceScreenOpen and lets the
// citizen go once it is false.
void RepairController::StartService(HeroController& hero) { hero.Repair(); }

bool RepairController::serviceScreenOpen() const {
  const UIRepairScreen* screen = UICanvasController::Find<UIRepairScreen>(runtime());
  return screen && screen->show();
}

}  // namespace lf

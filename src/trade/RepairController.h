// The repairer (the town's smith): a townsperson whose talk ends in the repair screen, which works
// on the hero's own inventory.
#pragma once

#include "trade/ServiceCitizenController.h"

namespace lf {

class RepairController : public ServiceCitizenController {
 public:
  // Raises the hero's repair request.
  void StartService(HeroController& hero) override;
  // The repair screen is up.
  bool serviceScreenOpen() const override;
};

}  // namespace lf

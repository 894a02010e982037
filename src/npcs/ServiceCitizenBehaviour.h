// The trader and the repairer: ordinary townsfolk whose conversation ends in their service; the
// hero's trade or repair request then opens the matching screen.
#pragma once

#include <optional>
#include <string_view>

#include "npcs/CitizenDefaultBehaviour.h"

namespace lf {

class ServiceCitizenBehaviour : public CitizenDefaultBehaviour {
 public:
  enum class Service { Trade = 0, Repair = 1 };
  Service service = Service::Trade;

  // "trade", "repair".
  static std::optional<Service> ParseService(std::string_view text);
  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDialogInit(Node& hero) override { hero_ = &hero; }
  void OnDialogFinish() override;

 private:
  Weak<Node> hero_;
};

}  // namespace lf

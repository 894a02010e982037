// Trade and repair after the talk.
#include "npcs/ServiceCitizenBehaviour.h"

#include "hero/controller/HeroController.h"
#include "npcs/NpcController.h"
#include "platform/scene/ComponentConfig.h"

namespace lf {

// The match is exact and case-sensitive; any other text gives nullopt, which Configure turns into
// a field error.
std::optional<ServiceCitizenBehaviour::Service> ServiceCitizenBehaviour::ParseService(std::string_view text) {
  if (text == "trade") return Service::Trade;
  if (text == "repair") return Service::Repair;
  return std::nullopt;
}

void ServiceCitizenBehaviour::OnDialogFinish() {
  // The hero was remembered weakly when the dialog began and may be gone by now; then no service
  // starts.
  Node* heroNode = hero_.Get();
  HeroController* hero = heroNode ? heroNode->GetComponent<HeroController>() : nullptr;
  NpcController* npc = controller();
  if (!hero || !npc) return;
  if (service == Service::Trade) {
    hero->Trade(npc->node());
  } else {
    hero->Repair();
  }
}

void ServiceCitizenBehaviour::Configure(const ComponentConfig& config) {
  CitizenDefaultBehaviour::Configure(config);
  const JsonReader& f = config.fields();
  // A missing field means trade. An unknown word reports an error and leaves service as it was.
  const std::string text = f.String("service", "trade");
  if (const std::optional<Service> parsed = ParseService(text)) {
    service = *parsed;
  } else {
    f.FieldError("service", "expected \"trade\" or \"repair\"");
  }
}

}  // namespace lf

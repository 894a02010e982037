// Registration of the townsfolk components.
#pragma once

namespace lf {

class ComponentRegistry;

// "CitizenController", "CitizenDefaultBehaviour", "QuestCitizenBehaviour",
// "CollectorCitizenBehaviour", "DisappearCitizenBehaviour", "NpcRelocationAction".
void RegisterNpcComponents(ComponentRegistry& registry);

}  // namespace lf

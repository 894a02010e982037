// Registers the visual effects of this folder: "TeleportEffect", "ShatteredEffectSystem",
// "WaterEffect", "MessageBubble".
#pragma once

namespace lf {

class ComponentRegistry;

void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace lf

// The effects' component names, as templates write them.
#include "presentation/fx/FxComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/fx/MessageBubble.h"
#include "presentation/fx/ShatteredEffectSystem.h"
#include "presentation/fx/TeleportEffect.h"
#include "presentation/fx/WaterEffect.h"

namespace lf {

// Templates refer to components by these exact strings, so a renamed class must keep its string,
// and a new component needs its own line before a template can use it.
void RegisterFxComponents(ComponentRegistry& registry) {
  registry.Register<TeleportEffect>("TeleportEffect");
  registry.Register<ShatteredEffectSystem>("ShatteredEffectSystem");
  registry.Register<WaterEffect>("WaterEffect");
  registry.Register<MessageBubble>("MessageBubble");
}

}  // namespace lf

// Registration of the player's components.
#include "game/player/DesktopPlayerInput.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHudLink.h"
#include "game/player/PlayerModalScreens.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

// Makes the player's components known to the registry under the names given here; a name changed
// here must change wherever a component is asked for by that name.
void RegisterPlayerComponents(ComponentRegistry& registry) {
  registry.Register<PlayerController>("PlayerController");
  registry.Register<DesktopPlayerInput>("DesktopPlayerInput");
  registry.Register<PlayerHudLink>("PlayerHudLink");
  registry.Register<PlayerModalScreens>("PlayerModalScreens");
}

}  // namespace lf

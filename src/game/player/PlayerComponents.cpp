// Registration of the player's components.
#include "game/player/DesktopPlayerInput.h"
#include "game/player/PlayerController.h"
#include "platform/scene/ComponentRegistry.h"

namespace lf {

void RegisterPlayerComponents(ComponentRegistry& registry) {
  registry.Register<PlayerController>("PlayerController");
  registry.Register<DesktopPlayerInput>("DesktopPlayerInput");
}

}  // namespace lf

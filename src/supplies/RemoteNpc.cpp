// The item that calls a townsperson.
#include "supplies/RemoteNpc.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemConfig.h"
#include "level/rooms/Location.h"
#include "npcs/NpcController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

// The result of Call is dropped, so the item is kept whether or not anyone came.
bool RemoteNpc::Use(HeroController& hero, const ItemConfig& item) {
  Call(hero, item.supply.prefab);
  return false;
}

NpcController* RemoteNpc::Call(HeroController& hero, const std::string& prefab) {
  Location* location = hero.location();
  if (!location) return nullptr;
  const std::vector<glm::vec3> spots = hero.GetSpotsAround(INNER_RADIUS, OUTER_RADIUS, GRID_STEP);
  if (spots.empty()) {
    Log::Info("No spot for npc!");
    return nullptr;
  }
  Runtime& runtime = hero.runtime();
  // The list is not empty here, so there is an index to draw: 5 spots give Range(0, 5), for
  // indices 0 to 4.
  const glm::vec3 spot = spots[static_cast<std::size_t>(runtime.random().Range(0, static_cast<int>(spots.size())))];
  // glm's constructor takes w first, so this quaternion is the identity and adds no turn.
  Node* node = runtime.Instantiate(prefab, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &location->node());
  if (!node) return nullptr;  // the runtime has logged the missing template
  NpcController* npc = node->GetComponent<NpcController>();
  if (!npc) {
    Log::Error("'" + prefab + "' is no townsperson: it has no NpcController");
    // The copy already stands in the location, so it is destroyed rather than left behind as a
    // node nobody initialises.
    node->Destroy();
    return nullptr;
  }
  npc->Init(*location);
  return npc;
}

}  // namespace lf

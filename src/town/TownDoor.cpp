// Town doors.
#include "town/TownDoor.h"

#include "platform/scene/ComponentConfig.h"
#include "town/TownElements.h"

namespace lf {

glm::vec3 TownDoor::spawnPoint() const { return node().TransformPoint(point); }

void TownDoor::Interact(Node& hero) {
  TownDoor* destination = connected;
  if (!destination) return;
  // Set before the callback runs, so a Reset made while the hero is being moved into the other
  // area is not overwritten afterwards.
  opened_ = true;
  AnnounceRelocation(hero, false);
  if (callback_) callback_(*destination);
}

void TownDoor::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  point = f.Vector3("point", point);
  connection = f.String("connection", connection);
}

}  // namespace lf

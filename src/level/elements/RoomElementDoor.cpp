/*
 * Resolves the configured node to its Door, reporting a field error when that node has none;
 * without a door the stage trigger does nothing.
 */
#include "level/elements/RoomElementDoor.h"

#include "platform/scene/ComponentConfig.h"

namespace lf {

void RoomElementDoor::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("door", [this, f](Node* node) {
    door = node->GetComponent<Door>();
    if (!door) f.FieldError("door", "the node \"" + node->name() + "\" has no Door");
  });
}

}  // namespace lf

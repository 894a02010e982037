/*
 * Turns a template name into a creature living in a room, step by step, and gives up with null and
 * a log line when no copy can be made or the copy has no controller.
 */
#include "creatures/controller/CreatureSpawn.h"

#include <string>

#include "creatures/controller/CreatureController.h"
#include "level/rooms/Room.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"

namespace lf {

CreatureController* CreatureSpawn::Spawn(Room& room, std::string_view templateName, const glm::vec3& position,
                                         const glm::quat& rotation, bool withEffect, const BeforeAdd& beforeAdd) {
  Node* copy = room.runtime().Instantiate(templateName, position, rotation);
  if (!copy) {
    Log::Info("Creature template " + std::string(templateName) + " not found");
    return nullptr;
  }
  auto* creature = copy->GetComponent<CreatureController>();
  if (!creature) {
    Log::Info("Template " + std::string(templateName) + " has no CreatureController");
    // By now the copy is a real node, so it is destroyed instead of being left without a
    // controller.
    copy->Destroy();
    return nullptr;
  }
  if (beforeAdd) beforeAdd(*creature);
  room.AddCreature(*creature);
  creature->Init(room, withEffect);
  return creature;
}

}  // namespace lf

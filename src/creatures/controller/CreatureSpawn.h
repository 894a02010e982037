// How scenarios, the summoner and the arena make a creature: a copy of its template at a placement,
// added to the room, then initialised.
#pragma once

#include <functional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lf {

class CreatureController;
class Room;

struct CreatureSpawn {
  // Runs between the copy and AddCreature (a creator's own subscriptions, such as onDied).
  using BeforeAdd = std::function<void(CreatureController&)>;

  // The template "templates/<name>" at the placement, room.AddCreature, Init(room, withEffect);
  // nothing (logged) when the template is missing or carries no CreatureController.
  static CreatureController* Spawn(Room& room, std::string_view templateName, const glm::vec3& position,
                                   const glm::quat& rotation, bool withEffect, const BeforeAdd& beforeAdd = {});
};

}  // namespace lf

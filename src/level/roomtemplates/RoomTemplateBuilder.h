// Turns a room template into scene nodes at run time: drawn geometry coloured by the look, colliders,
// the sources of the room's walkable surface, doors, portals, levers, gates, torches, spawn spots,
// the spawn grid and points areas. Element views are made from their templates when the elements
// are initialised (doors and portals by Room::Init, levers and gates by their scenario; torches
// at once).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/roomtemplates/RoomLook.h"
#include "level/roomtemplates/RoomTemplate.h"

namespace lf {

class Node;
class Room;
class Scene;

// The root is named exactly like the template and carries the Room component, whose door list is
// set up. Children: "Geometry", "Doors", "Portals", "Levers", "Gates", "Lights", "SpawnSpots",
// "PointsAreas".
Room* BuildRoom(Scene& scene, const RoomTemplate& room, const RoomLook& look, const glm::vec3& position = glm::vec3(0.0f),
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Node* parent = nullptr);

}  // namespace lf

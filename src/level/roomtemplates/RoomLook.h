// The look of a floor's rooms (content/rooms/Looks.json): the colours of the drawn geometry and the
// view templates of the elements.
#pragma once

#include <map>
#include <string>

#include <glm/vec4.hpp>

#include "platform/json/JsonReader.h"

namespace lf {

struct RoomLook {
  std::string name;
  glm::vec4 floor{0.45f, 0.38f, 0.32f, 1.0f};
  glm::vec4 path{0.52f, 0.45f, 0.38f, 1.0f};
  glm::vec4 wall{0.32f, 0.26f, 0.22f, 1.0f};
  glm::vec4 wallTop{0.40f, 0.33f, 0.28f, 1.0f};
  glm::vec4 pillar{0.38f, 0.31f, 0.26f, 1.0f};
  glm::vec4 water{0.15f, 0.35f, 0.55f, 1.0f};
  glm::vec4 lava{1.0f, 0.38f, 0.08f, 1.0f};
  glm::vec4 trap{0.25f, 0.22f, 0.20f, 1.0f};
  glm::vec4 lavaLight{1.0f, 0.45f, 0.15f, 1.0f};
  // View templates (content/templates/<name>.json); "" leaves the element without a view.
  std::string door = "DoorWooden";
  std::string portal = "PortalStairs";
  std::string lever = "LeverWall";
  std::string gate = "GateBars";
  std::string torch = "TorchWall";

  static RoomLook Read(const JsonReader& reader, std::string name);
};

// {"looks": {"caves": {...}, "temple": {...}}}
struct RoomLooks {
  std::map<std::string, RoomLook, std::less<>> looks;

  static RoomLooks Read(const JsonReader& reader);
};

}  // namespace lf

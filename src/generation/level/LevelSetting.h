// The look of a floor and the room templates its rooms are built from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

struct LevelSetting {
  // The door mask of a room template by name (the sum of 1 << direction of its doors), or nothing
  // for a name that is no template. The room templates answer it.
  using DoorMaskLookup = std::function<std::optional<int>(std::string_view name)>;

  std::string id;                       // localisation key of the floor's title
  std::vector<std::string> rooms;       // general room templates, by name
  std::vector<std::string> startRooms;  // preferred templates for Start rooms
  std::vector<std::string> bossRooms;   // preferred templates for Boss rooms
  glm::vec4 ambientColor = glm::vec4(1.0f);
  float energyConsuming = 1.0f;  // factor of the hero's energy use on this floor

  // For a Boss room the first of bossRooms whose door mask equals mask, for a Start room likewise
  // in startRooms; when that finds nothing, or for any other type, the first of rooms. Nothing when
  // none matches.
  std::optional<std::string> FindRoom(int mask, Data::Room::Type type, const DoorMaskLookup& doorMask) const;

  static LevelSetting Read(const JsonReader& reader);
};

}  // namespace lf

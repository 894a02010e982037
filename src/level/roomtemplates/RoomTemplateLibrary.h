// Every room template under content/rooms/ and the looks, loaded once: templates by name, their
// door masks (the lookup LevelSetting::FindRoom needs) and the looks by name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/level/LevelSetting.h"
#include "level/roomtemplates/RoomLook.h"
#include "level/roomtemplates/RoomTemplate.h"

namespace lf {

class Resources;

class RoomTemplateLibrary {
 public:
  static constexpr const char* FOLDER = "rooms";
  static constexpr const char* LOOKS_PATH = "rooms/Looks";

  // Reads every template (a template is named after its file) and the looks. A broken file is
  // left out with its errors (file, record and field) in errors; the others still load.
  static RoomTemplateLibrary Load(Resources& resources, JsonErrors& errors);

  void Add(RoomTemplate room);
  void AddLook(RoomLook look);

  const RoomTemplate* Find(std::string_view name) const;
  const RoomLook* FindLook(std::string_view name) const;
  // The door mask of a template, or nothing for a name that is no template.
  std::optional<int> DoorMask(std::string_view name) const;
  // A lookup for LevelSetting::FindRoom; it refers to this library, which must outlive it.
  LevelSetting::DoorMaskLookup DoorMaskLookup() const;

  // Templates sorted by name.
  std::vector<const RoomTemplate*> templates() const;
  const std::map<std::string, RoomLook, std::less<>>& looks() const { return looks_; }

 private:
  std::map<std::string, RoomTemplate, std::less<>> templates_;
  std::map<std::string, RoomLook, std::less<>> looks_;
};

}  // namespace lf

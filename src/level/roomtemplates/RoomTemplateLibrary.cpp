/*
 * Reads room templates and looks from resource files into two maps keyed by name, then answers
 * lookups on them. Load fills a local library through Add and AddLook and collects the errors it
 * meets; the lookups hand out pointers to entries inside the maps. DoorMask builds on Find, and
 * DoorMaskLookup wraps DoorMask as a callable.
 */
#include "level/roomtemplates/RoomTemplateLibrary.h"

#include <filesystem>

#include "platform/resources/Resources.h"

namespace lf {

RoomTemplateLibrary RoomTemplateLibrary::Load(Resources& resources, JsonErrors& errors) {
  RoomTemplateLibrary library;
  for (const std::string& path : resources.List(FOLDER, ".json")) {
    std::string parseError;
    const Json* json = resources.LoadJson(path, &parseError);
    if (!json) {
      errors.Add(resources.DisplayName(path), parseError);
      continue;
    }
    // The list may already hold errors from earlier files or the caller, so a file counts as
    // broken when the count grew while it was read.
    const std::size_t before = errors.all().size();
    const JsonReader reader(*json, errors, resources.DisplayName(path));
    if (path == LOOKS_PATH) {
      RoomLooks looks = RoomLooks::Read(reader);
      // The looks are all or nothing: one error in their file leaves out every look.
      if (errors.all().size() == before) {
        for (auto& [name, look] : looks.looks) library.AddLook(look);
      }
      continue;
    }
    RoomTemplate room = RoomTemplate::Read(reader, std::filesystem::path(path).stem().string());
    if (errors.all().size() != before) continue;
    // Add would replace the earlier template, so a repeated name is reported and the first one
    // loaded stays.
    if (library.Find(room.name)) {
      errors.Add(resources.DisplayName(path), "a second room template named \"" + room.name + "\"");
      continue;
    }
    library.Add(std::move(room));
  }
  return library;
}

void RoomTemplateLibrary::Add(RoomTemplate room) {
  // The name is copied out first because the template is moved in the next call.
  std::string name = room.name;
  templates_.insert_or_assign(std::move(name), std::move(room));
}

void RoomTemplateLibrary::AddLook(RoomLook look) {
  std::string name = look.name;
  looks_.insert_or_assign(std::move(name), std::move(look));
}

const RoomTemplate* RoomTemplateLibrary::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

const RoomLook* RoomTemplateLibrary::FindLook(std::string_view name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

std::optional<int> RoomTemplateLibrary::DoorMask(std::string_view name) const {
  const RoomTemplate* room = Find(name);
  if (!room) return std::nullopt;
  return room->doorMask();
}

LevelSetting::DoorMaskLookup RoomTemplateLibrary::DoorMaskLookup() const {
  // The lambda holds this library's address, so it does not follow the library into a copy or a
  // move.
  return [this](std::string_view name) { return DoorMask(name); };
}

std::vector<const RoomTemplate*> RoomTemplateLibrary::templates() const {
  std::vector<const RoomTemplate*> all;
  all.reserve(templates_.size());
  for (const auto& [name, room] : templates_) all.push_back(&room);
  return all;
}

}  // namespace lf

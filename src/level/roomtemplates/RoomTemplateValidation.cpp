/*
 * Checks room content and returns the problems as lines of text. ValidateRoomTemplates loads the
 * library itself and tests templates and looks against each other; ValidateLevelRoomTemplates
 * takes a library already loaded and tests each floor's configuration against it. Both keep going
 * after a problem, so one run lists as many as possible. Neither changes the content it checks.
 */
#include "level/roomtemplates/RoomTemplateValidation.h"

#include <set>

#include "generation/level/DungeonLevelConfig.h"
#include "level/roomtemplates/RoomTemplateLibrary.h"
#include "platform/resources/Resources.h"

namespace lf {
namespace {

// Highest door mask, with the four lowest bits set (1 + 2 + 4 + 8). The loops start at 1, so a
// template with mask 0 is not demanded.
constexpr int MAX_MASK = 15;

}  // namespace

// The checks run on what loaded. A broken template is therefore named by its loading error and may
// show up again below as a door mask its look lacks.
std::vector<std::string> ValidateRoomTemplates(Resources& resources) {
  std::vector<std::string> lines;
  JsonErrors errors;
  const RoomTemplateLibrary library = RoomTemplateLibrary::Load(resources, errors);
  for (const JsonError& error : errors.all()) lines.push_back(error.ToString());
  if (library.looks().empty()) lines.push_back(std::string(RoomTemplateLibrary::LOOKS_PATH) + ".json: no looks");
  for (const auto& [name, look] : library.looks()) {
    // An empty view name is accepted and skipped; only a name that is given must have a file under
    // templates/.
    for (const std::string* view : {&look.door, &look.portal, &look.lever, &look.gate, &look.torch}) {
      if (!view->empty() && !resources.Exists("templates/" + *view)) {
        lines.push_back(std::string(RoomTemplateLibrary::LOOKS_PATH) + ".json: looks." + name + ": no view template \"" +
                        *view + "\" in templates/");
      }
    }
  }
  std::map<std::string, std::set<int>, std::less<>> masks;  // general templates' masks per look
  for (const RoomTemplate* room : library.templates()) {
    if (!library.FindLook(room->look)) {
      lines.push_back(room->name + ": look \"" + room->look + "\" is not in " + RoomTemplateLibrary::LOOKS_PATH + ".json");
    }
    // Only general templates count towards the coverage below; start and boss templates do not
    // fill a mask. A look that is not in the library gets an entry here too, but the last loop
    // goes by the library's looks and does not read it.
    if (room->role == RoomRole::General) masks[room->look].insert(room->doorMask());
    // This goes by the room's type, not its role. The flag sits in both loop conditions, so the
    // search ends at the first boss tile.
    if (room->type == Room::Type::Boss) {
      // Without a boss spot the room never summons its boss (it stays open, and the fight is lost).
      bool bossSpot = false;
      for (int row = 0; row < room->rows() && !bossSpot; ++row) {
        for (int col = 0; col < room->cols() && !bossSpot; ++col) {
          bossSpot = SpotTypeOfTile(room->At(col, row)) == SpawnSpot::Type::Boss;
        }
      }
      if (!bossSpot) lines.push_back(room->name + ": a boss room needs a boss spot");
    }
  }
  for (const auto& [name, look] : library.looks()) {
    for (int mask = 1; mask <= MAX_MASK; ++mask) {
      // Indexing creates an empty set for a look without general templates, which then gets a line
      // for each of the 15 masks. A look with masks 3 and 5 only gets 13 lines.
      if (masks[name].count(mask) == 0) {
        lines.push_back("rooms: look \"" + name + "\" has no general room template with door mask " + std::to_string(mask));
      }
    }
  }
  return lines;
}

std::vector<std::string> ValidateLevelRoomTemplates(Resources& resources, const RoomTemplateLibrary& library) {
  std::vector<std::string> lines;
  for (int index = 0; index < Data::Dungeon::LEVELS_COUNT; ++index) {
    const std::string path = DungeonLevelConfig::ResourcePath(index);
    JsonErrors errors;
    const auto config = resources.Load<DungeonLevelConfig>(path, errors);
    if (!config) continue;  // the floor checks report it
    const std::string file = resources.DisplayName(path);
    const LevelSetting& setting = config->setting;
    // Checks one list of template names. Each line starts with the exact entry, such as
    // ".setting.rooms[2]" after the file name for the third room. A missing template ends the
    // checks of that entry, while a wrong role does not, so an entry can get both a role line and
    // a scenario line.
    const auto checkList = [&](const std::vector<std::string>& names, const char* field, RoomRole role) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        const RoomTemplate* room = library.Find(names[i]);
        const std::string where = file + ".setting." + field + "[" + std::to_string(i) + "]";
        if (!room) {
          lines.push_back(where + ": no room template \"" + names[i] + "\"");
          continue;
        }
        if (room->role != role) {
          lines.push_back(where + ": \"" + names[i] + "\" is a " + std::string(RoomRoleName(room->role)) +
                          " template, expected " + std::string(RoomRoleName(role)));
        }
        // A room is initialised with the floor's scenario of its template's type.
        if (config->GetScenarioIndexByType(room->type) < 0) {
          lines.push_back(where + ": the floor has no scenario for \"" + names[i] + "\" (type " +
                          std::to_string(static_cast<int>(room->type)) + ")");
        }
      }
    };
    checkList(setting.rooms, "rooms", RoomRole::General);
    checkList(setting.startRooms, "startRooms", RoomRole::Start);
    checkList(setting.bossRooms, "bossRooms", RoomRole::Boss);
    // The lists above are checked name by name; this asks whether the floor as a whole can supply
    // each door mask, through the same FindRoom that takes a mask and a room type.
    for (int mask = 1; mask <= MAX_MASK; ++mask) {
      if (!setting.FindRoom(mask, Data::Room::Type::Default, library.DoorMaskLookup())) {
        lines.push_back(file + ".setting.rooms: no room template with door mask " + std::to_string(mask));
      }
    }
    // The special room is optional. The floor states its mask and type beside the name, so each is
    // compared with the template on its own and both can be reported.
    if (config->specialRoom) {
      const SpecialRoomTemplate& special = *config->specialRoom;
      const RoomTemplate* room = library.Find(special.name);
      if (!room) {
        lines.push_back(file + ".specialRoom.template: no room template \"" + special.name + "\"");
      } else {
        if (room->doorMask() != special.mask) {
          lines.push_back(file + ".specialRoom.mask: " + std::to_string(special.mask) + " but the template \"" +
                          special.name + "\" has door mask " + std::to_string(room->doorMask()));
        }
        // Both types are compared as plain numbers, so their numbering has to agree.
        if (static_cast<int>(room->type) != static_cast<int>(special.type)) {
          lines.push_back(file + ".specialRoom.type: " + std::to_string(static_cast<int>(special.type)) +
                          " but the template \"" + special.name + "\" has type " +
                          std::to_string(static_cast<int>(room->type)));
        }
      }
    }
  }
  return lines;
}

}  // namespace lf

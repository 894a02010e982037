// The content checks of the room templates, for `lanternfall-tool validate`.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Resources;
class RoomTemplateLibrary;

// Every file under rooms/ loads (errors name file, record and field); every template's look
// exists; every look's view templates exist under templates/; every look has a general template
// for each door mask 1 to 15. One line per problem.
std::vector<std::string> ValidateRoomTemplates(Resources& resources);

// The floors' use of the templates (Levels/Level1 … Level15): every named template exists, start
// and boss lists hold templates of their role, every door mask 1 to 15 finds a template through
// LevelSetting::FindRoom, and the special room's template exists with the mask and type the floor
// configuration states.
std::vector<std::string> ValidateLevelRoomTemplates(Resources& resources, const RoomTemplateLibrary& library);

}  // namespace lf

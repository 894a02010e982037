// The content checks of the quest rooms (`lanternfall-tool validate`): every quest room template's
// "quest" block reads and makes a puzzle that can be solved, it names templates that exist, the
// room has the spots its quest needs, and each floor's quest scenario is of the kind of its special
// room's layout.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Resources;

// Errors naming the file and field ("rooms/temple/TempleLeverQuest.json.quest.stages: ...").
// `isTemplate` answers whether a template of that name exists.
std::vector<std::string> ValidateQuestRooms(Resources& resources, const std::function<bool(std::string_view)>& isTemplate);

}  // namespace lf

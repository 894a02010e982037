// Checks of the quest content for `lanternfall-tool validate`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Resources;

// Whether a template of that name exists (an item of the catalogue or a template file).
using TemplateLookup = std::function<bool(std::string_view name)>;

// content/quests/Quests.json: reading errors (file and field), unknown reward, quest and coin
// templates, and a reward amount list longer than the items' list. Without a lookup, templates are
// looked for as files content/templates/<name>.json.
std::vector<std::string> ValidateQuestContent(Resources& resources, const TemplateLookup& exists = {});

}  // namespace lf

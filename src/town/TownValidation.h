// Checks of the town's content for `lanternfall-tool validate`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Resources;

struct TownContentLookups {
  std::function<bool(std::string_view)> itemExists;   // an item template
  std::function<bool(std::string_view)> textExists;   // a localisation key
  std::function<bool(std::string_view)> questExists;  // a quest of content/quests
};

// scenes/Town.json and the Npc*/Town*/Animal* templates: a door without its pair (its connection
// names no door, or the door named does not lead back), an entrance to a floor outside 1-15, a quest
// entrance, townsperson or quest marker naming an unknown quest (or none), a dialog naming no file
// of content/dialogs, and areas, signposts and spots naming unknown items or texts; and the dialog
// files (their lines are localisation keys). Lookups left empty are read from the content (items as
// template files).
std::vector<std::string> ValidateTownContent(Resources& resources, TownContentLookups lookups = {});

}  // namespace lf

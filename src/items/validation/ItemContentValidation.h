// Checks of the item content beyond what the readers check: every line names the file and field.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Resources;
class ItemsConfig;

// The catalogue (content/items/Items.json), the hero template and the experience table: quality
// weight tables too short for a minimum quality, lists that are drawn from but empty, prices and
// durabilities that are not positive, names that are not in the catalogue. Empty when all is well.
std::vector<std::string> ValidateItemContent(Resources& resources);

// "file: field: unknown item \"name\"" when `name` is not in the catalogue, else "". For other
// content that names items (loot tables, trader stock, quests).
std::string CheckItemName(const ItemsConfig& catalogue, const std::string& name, const std::string& file,
                          const std::string& field);

}  // namespace lf

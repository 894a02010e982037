// Developer commands about items and the hero: the catalogue, items rolled as a floor makes them,
// and the stored hero's numbers.
#pragma once

#include <string>
#include <vector>

#include "ToolCommands.h"

namespace lf {

// items list [--json]
// items roll --level N --seed S [--count M] [--quality Q] [--lang en|ru] [--json]
// Exit codes: 0 success, 1 failure (one line on err), 2 bad usage.
int RunItemsCommand(const ToolContext& context, const std::vector<std::string>& arguments);

// hero show [--data-dir DIR] [--lang en|ru] [--json]: the stored game is only read, never written.
int RunHeroCommand(const ToolContext& context, const std::vector<std::string>& arguments);

}  // namespace lf

// Developer commands about creatures: the enemy catalogue with each kind's floors, numbers,
// behaviour, actions (from its template) and loot.
#pragma once

#include <string>
#include <vector>

#include "ToolCommands.h"

namespace lf {

// creatures list [--lang en|ru] [--json]
// Exit codes: 0 success, 1 failure (one line on err), 2 bad usage.
int RunCreaturesCommand(const ToolContext& context, const std::vector<std::string>& arguments);

}  // namespace lf

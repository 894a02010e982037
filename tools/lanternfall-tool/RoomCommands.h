// Developer command about one room of a generated floor, built headless as the hero's first visit
// builds it: what its scenario put there.
#pragma once

#include <string>
#include <vector>

#include "ToolCommands.h"

namespace lf {

// room --level N --seed S --room ID|all [--json]
// The floor is the one `floor --level N --seed S` prints; the same seed prints the same room.
// Exit codes: 0 success, 1 failure (one line on err), 2 bad usage.
int RunRoomCommand(const ToolContext& context, const std::vector<std::string>& arguments);

}  // namespace lf

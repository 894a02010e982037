// The dungeon quests the quest rooms complete, found by name in the game's quest book.
#pragma once

#include <string>

namespace lf {

class DungeonQuest;
class Runtime;

// The quest of that name, or nullptr (logged) when the book has none; nullptr for "".
DungeonQuest* FindQuest(Runtime& runtime, const std::string& name);
// Complete() on the quest of that name, when there is one.
void CompleteQuest(Runtime& runtime, const std::string& name);

}  // namespace lf

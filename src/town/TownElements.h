// Helpers shared by the town's interactable objects: the hero's controller behind a node, a phrase
// for the hero, and a spawn point in an object's local space.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace lf {

class HeroController;
class Node;
class Runtime;

// The hero's controller on that node, or nullptr (a bare hero node).
HeroController* HeroOf(Node& hero);
// Tells the hero it is being moved (stops it, closes the display until it is placed again).
void AnnounceRelocation(Node& hero, bool teleport);
// The localised text of one of the keys, drawn uniformly; "" for an empty list.
std::string DrawPhrase(Runtime& runtime, const std::vector<std::string>& phrases);
// Makes the hero say a text (nothing for an empty one or a bare node).
void HeroSay(Node& hero, const std::string& text);

}  // namespace lf

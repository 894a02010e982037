// A behaviour's list of actions, configured by node paths from the template root ("Actions/Bite")
// and resolved against the creature when the behaviour is initialised; chosen by weight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Weak.h"

namespace lf {

class CreatureAction;
class JsonReader;
class Node;
class Random;

struct ActionList {
  std::vector<std::string> paths;
  std::vector<Weak<CreatureAction>> actions;  // one per path after Resolve (empty where none)

  // The array `key` of node paths; an entry that is not a string is an error.
  void Read(const JsonReader& reader, std::string_view key);
  // The CreatureAction on each path's node under root, in list order. Answers the paths that name
  // no node or a node without an action (validation reports them; the entry is then skipped).
  std::vector<std::string> Resolve(const Node& root);

  // Ends what each action bound to others (the creature is released).
  void ReleaseBindings() const;

  // The weighted choice of the behaviours: sum = the weights of the ready actions, r = a draw in
  // [0, sum], then the walk over the ready actions in order (r > weight: r -= weight; otherwise this
  // one). Nothing when the walk ends without a choice (no action ready, an empty list, rounding).
  CreatureAction* Choose(Random& random) const;
};

}  // namespace lf

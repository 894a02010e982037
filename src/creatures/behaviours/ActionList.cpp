/*
 * Turns configured node paths into actions and picks one by weight. Read fills the paths, Resolve
 * looks up the action for each, and Choose and ReleaseBindings work on the result, so Choose finds
 * nothing before Resolve has run. The links are weak, and entries whose action is gone are passed
 * over.
 */
#include "creatures/behaviours/ActionList.h"

#include "creatures/actions/CreatureAction.h"
#include "platform/json/JsonReader.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"

namespace lf {

void ActionList::Read(const JsonReader& reader, std::string_view key) {
  paths.clear();
  // Cleared with the paths, since the two lists correspond by index until the next Resolve.
  actions.clear();
  reader.Array(key, [&](const JsonReader& element, std::size_t) {
    if (!element.value().is_string()) {
      element.Error("expected a node path");
      return;
    }
    paths.push_back(element.AsString());
  });
}

std::vector<std::string> ActionList::Resolve(const Node& root) {
  std::vector<std::string> missing;
  actions.assign(paths.size(), Weak<CreatureAction>());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // An empty path means the root node itself.
    const Node* node = paths[i].empty() ? &root : root.Find(paths[i]);
    CreatureAction* action = node ? node->GetComponent<CreatureAction>() : nullptr;
    if (!action) {
      missing.push_back(paths[i]);
      continue;
    }
    actions[i] = action;
  }
  return missing;
}

void ActionList::ReleaseBindings() const {
  for (const Weak<CreatureAction>& entry : actions) {
    if (CreatureAction* action = entry.Get()) action->ReleaseBindings();
  }
}

// With ready weights 1, 3 and 2 the sum is 6; a draw of 3.5 passes the first, leaving 2.5, and
// takes the second. If the ready weights are all 0, the draw is 0 and the first ready action is
// taken.
CreatureAction* ActionList::Choose(Random& random) const {
  float sum = 0.0f;
  for (const Weak<CreatureAction>& entry : actions) {
    if (const CreatureAction* action = entry.Get(); action && action->ready()) sum += action->weight;
  }
  float r = random.Range(0.0f, sum);
  for (const Weak<CreatureAction>& entry : actions) {
    CreatureAction* action = entry.Get();
    if (!action || !action->ready()) continue;
    if (r > action->weight) {
      r -= action->weight;
      continue;
    }
    return action;
  }
  return nullptr;
}

}  // namespace lf

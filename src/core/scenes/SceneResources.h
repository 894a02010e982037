// The per-scene pool of reusable instances, keyed by the name of the template they were made from.
// Created on demand by the first Pop or Push of a scene and destroyed with the scene.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class Runtime;

class SceneResources : public Component {
 public:
  // An instance of the template at that world placement: an idle one when there is one, else a new
  // copy named like the template. Returned in whatever active state it had; the caller activates it.
  static Node* Pop(Runtime& runtime, std::string_view item, const glm::vec3& position, const glm::quat& rotation);
  // A new copy of the template at that placement, named like the template.
  static Node* InstantiateItem(Runtime& runtime, std::string_view item, const glm::vec3& position,
                               const glm::quat& rotation);
  // Puts the instance into the queue under its name. The caller detaches and deactivates it first.
  static void Push(Runtime& runtime, Node& item);

  // The idle instances under a name (for tests and the debug overlay).
  std::size_t IdleCount(std::string_view name) const;

 private:
  static SceneResources& current(Runtime& runtime);

  std::map<std::string, std::deque<Weak<Node>>, std::less<>> resources_;
};

}  // namespace lf

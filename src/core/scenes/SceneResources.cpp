/*
 * Pop and Push share one pool component, which current() finds or creates. Push queues a node
 * under its name; Pop takes the oldest living entry under the template's name or makes a new copy.
 * The queues hold weak references, so an idle node can be destroyed elsewhere without telling the
 * pool.
 */
#include "core/scenes/SceneResources.h"

#include "platform/scene/Runtime.h"

namespace lf {

SceneResources& SceneResources::current(Runtime& runtime) {
  Weak<SceneResources>& remembered = runtime.Remembered<SceneResources>();
  // A pool whose node is being destroyed is replaced, so nothing is queued in a component about to
  // vanish.
  if (SceneResources* instance = remembered.Get(); instance && !instance->node().destroying()) return *instance;
  Node* node = runtime.scene().CreateNode("SceneResources");
  SceneResources* instance = node->AddComponent<SceneResources>();
  remembered = instance;
  return *instance;
}

Node* SceneResources::Pop(Runtime& runtime, std::string_view item, const glm::vec3& position, const glm::quat& rotation) {
  SceneResources& pool = current(runtime);
  if (auto it = pool.resources_.find(item); it != pool.resources_.end()) {
    auto& queue = it->second;
    while (!queue.empty()) {
      Node* idle = queue.front().Get();
      queue.pop_front();
      if (!idle || idle->destroying()) continue;  // destroyed while idle
      idle->SetPosition(position);
      idle->SetRotation(rotation);
      return idle;
    }
  }
  return InstantiateItem(runtime, item, position, rotation);
}

Node* SceneResources::InstantiateItem(Runtime& runtime, std::string_view item, const glm::vec3& position,
                                      const glm::quat& rotation) {
  Node* copy = runtime.Instantiate(item, position, rotation);
  // Push files a node under its current name, so a copy renamed later would miss its template's
  // queue.
  if (copy) copy->SetName(std::string(item));
  return copy;
}

void SceneResources::Push(Runtime& runtime, Node& item) {
  current(runtime).resources_[item.name()].push_back(Weak<Node>(&item));
}

std::size_t SceneResources::IdleCount(std::string_view name) const {
  auto it = resources_.find(name);
  if (it == resources_.end()) return 0;
  std::size_t count = 0;
  // Entries destroyed while idle stay queued until Pop reaches them, so they are not counted.
  for (const Weak<Node>& node : it->second) count += node ? 1 : 0;
  return count;
}

}  // namespace lf

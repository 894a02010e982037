// A scene: the nodes of one loaded level of the game (or the persistent root that survives loads).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace lf {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return *runtime_; }

  // A new active root node (or a child of parent, which must belong to this scene).
  Node* CreateNode(std::string name, Node* parent = nullptr);

  // Roots in creation order.
  std::vector<Node*> Roots() const;
  // First node with that name, searching every node in creation order.
  Node* FindNode(std::string_view name) const;

  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& node : nodes_) {
      if (node->destroying() || (!includeInactive && !node->activeInHierarchy())) continue;
      if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& node : nodes_) {
      if (node->destroying() || (!includeInactive && !node->activeInHierarchy())) continue;
      node->GetComponents(out);
    }
  }

  std::size_t nodeCount() const { return nodes_.size(); }

  // While building (a template being instantiated), new components wait for EndBuild to awake.
  void BeginBuild() { ++building_; }
  void EndBuild();

 private:
  friend class Node;
  friend class Runtime;
  friend class Component;

  void Register(Component& component);
  void Awaken(Component& component);
  void RunStarts();
  void RunUpdates(float deltaTime);
  void RunFixedUpdates(float fixedDeltaTime);
  void RunLateUpdates(float deltaTime);
  void FlushDestroyed();
  void DestroyAll();
  // Moves a root node and its descendants into another scene.
  void MoveRoot(Node& root, Scene& target);

  Runtime* runtime_;
  std::string name_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Component*> awaitingAwake_;
  std::vector<Weak<Component>> awaitingStart_;
  std::vector<Weak<Node>> awaitingRefresh_;  // activity changed while building
  bool pendingDestroy_ = false;
  int building_ = 0;
};

}  // namespace lf

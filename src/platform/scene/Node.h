// A scene object: name, layer, own active flag, transform (local position, rotation, scale, parent,
// children) and components. Owned by its Scene; destroyed at the end of the frame.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Runtime;
class Scene;

enum class Space { Self, World };

class Node : public Trackable {
 public:
  Node(Scene& scene, std::string name);
  ~Node();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Scene& scene() const { return *scene_; }
  Runtime& runtime() const;

  // Own flag; activeInHierarchy also needs every ancestor active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  // Transform, local to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& value) {
    localPosition_ = value;
    TransformChanged();
  }
  void SetLocalRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    TransformChanged();
  }
  void SetLocalScale(const glm::vec3& value) {
    localScale_ = value;
    TransformChanged();
  }

  // Tells whether the world transform may have changed since an earlier read: any change of this
  // node's or an ancestor's local transform, or of this node's or an ancestor's parent, gives a value
  // never returned before. Values only grow, and an unchanged world transform keeps its value, so a
  // consumer that stores the value it synced skips the work while it stays the same.
  std::uint64_t worldVersion() const {
    std::uint64_t version = transformStamp_;
    for (const Node* node = parent_; node; node = node->parent_) version = std::max(version, node->transformStamp_);
    return version;
  }

  // World transform.
  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Turns the node so its forward axis points at the world point (world up kept up).
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Euler angles in degrees, applied z, x, y as rotations about the node's or the world's axes.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  Node* parent() const { return parent_; }
  // Re-parents within the same scene (nullptr: a root). With worldPositionStays the world
  // placement is kept, else the local one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  const std::vector<Node*>& children() const { return children_; }
  // A descendant by relative path "a/b/c" (names of children), or nullptr.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node& ancestor) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroying()) return typed;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroying()) out.push_back(typed);
    }
  }
  // This node first, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Node* child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Node* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys the node, its components and its descendants at the end of the frame.
  void Destroy();
  bool destroying() const { return destroying_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Runtime;

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive();  // runs OnEnable/OnDisable where the effective state changed
  void MarkDestroying();
  // Every transform change takes the next stamp of one counter shared by all nodes, so the largest
  // stamp along the parent chain changes whenever any link of the chain or the chain itself does.
  void TransformChanged() { transformStamp_ = nextTransformStamp_.fetch_add(1, std::memory_order_relaxed); }

  static inline std::atomic<std::uint64_t> nextTransformStamp_{1};

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t transformStamp_ = 0;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lf

/*
 * Keeps a tree of nodes with local transforms and computes world values by walking up the parents
 * at each read. Transform changes end in TransformChanged, which gives the node a new stamp for
 * worldVersion. A change of active state runs down the subtree through RefreshActive, which calls
 * the components' hooks. Destruction only sets flags here and tells the scene that work is
 * pending.
 */
#include "platform/scene/Node.h"

#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace lf {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) { TransformChanged(); }

Node::~Node() = default;

Runtime& Node::runtime() const { return scene_->runtime(); }

bool Node::activeInHierarchy() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->activeSelf_) return false;
  }
  return true;
}

void Node::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive();
}

void Node::RefreshActive() {
  if (scene_->building_ > 0) {
    scene_->awaitingRefresh_.push_back(Weak<Node>(this));  // EndBuild brings it up to date
    return;
  }
  // Loops by index, because a hook may add components or children and so reallocate the vector,
  // which would break iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.destroying_) continue;
    // A component not yet awoken is handed to the scene once the hierarchy is active, and skips
    // the live check below.
    if (!component.awoken_) {
      if (activeInHierarchy()) scene_->Awaken(component);
      continue;
    }
    bool shouldLive = component.isActiveAndEnabled();
    if (shouldLive && !component.live_) {
      component.live_ = true;
      component.OnEnable();
    } else if (!shouldLive && component.live_) {
      component.live_ = false;
      component.OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

glm::mat4 Node::localToWorld() const {
  // Read right to left: a point is scaled, rotated, then moved. With scale 2, no rotation and
  // position (1, 0, 0), local (1, 0, 0) lands at (3, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Node::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Node::SetPosition(const glm::vec3& world) {
  // Needs an invertible parent matrix, so no ancestor may have a scale of zero on an axis.
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f)) : world;
  TransformChanged();
}

void Node::SetRotation(const glm::quat& world) {
  glm::quat normalized = glm::normalize(world);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * normalized) : normalized;
  TransformChanged();
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Node::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 direction = worldPoint - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  glm::vec3 f = glm::normalize(direction);
  // With up (0, 1, 0) and f (0, 0, 1) this gives r (1, 0, 0) and u (0, 1, 0), the identity
  // rotation.
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Node::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::vec3 radians = glm::radians(eulerDegrees);
  glm::quat delta = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                    glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
  // A delta multiplied on the right turns about the node's own axes, one on the left about the
  // world's.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!parent || &parent->scene() == scene_);
  // A cycle would make walks up the parents endless.
  assert(!parent || (parent != this && !parent->IsChildOf(*this)));
  // World state is read before relinking, since afterwards it would follow the new parent. Local
  // scale is not adjusted.
  bool wasActive = activeInHierarchy();
  glm::vec3 worldPosition = position();
  glm::quat worldRotation = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  TransformChanged();  // the world transform now follows another chain
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  if (wasActive != activeInHierarchy()) RefreshActive();
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  // For "Body/Arm" the first pass takes "Body" and leaves "Arm", the second takes "Arm" and ends.
  // An empty path returns this node; among equal names the first child not being destroyed wins.
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const Node* child : current->children_) {
      if (child->name_ == part && !child->destroying_) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* node = parent_; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

void Node::Attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->Register(added);
}

void Node::Destroy() {
  if (destroying_) return;
  MarkDestroying();
  scene_->pendingDestroy_ = true;
}

void Node::MarkDestroying() {
  destroying_ = true;
  // The whole subtree is marked at once, so Find stops returning these nodes by name before they
  // are gone; component flags stay as they are.
  for (Node* child : children_) child->MarkDestroying();
}

}  // namespace lf

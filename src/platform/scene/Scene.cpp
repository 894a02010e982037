/*
 * Owns the nodes of a scene and takes their components through their life: Register, Awake and
 * OnEnable, Start, the update passes, then OnDisable and OnDestroy. While a build is open, new
 * components only queue up, and the outermost EndBuild awakens them together. Start is put off
 * further, to the next RunStarts, so it runs after the Awake of everything built at once.
 * Destruction works by marks: nodes and components carry destroying_ and stay in memory until
 * FlushDestroyed runs the callbacks and frees them.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Runtime.h"

namespace lf {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

Node* Scene::CreateNode(std::string name, Node* parent) {
  assert(!parent || &parent->scene() == this);
  nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
  Node* node = nodes_.back().get();
  if (parent) {
    node->parent_ = parent;
    parent->children_.push_back(node);
  }
  return node;
}

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> roots;
  for (const auto& node : nodes_) {
    if (!node->parent_ && !node->destroying_) roots.push_back(node.get());
  }
  return roots;
}

Node* Scene::FindNode(std::string_view name) const {
  for (const auto& node : nodes_) {
    if (node->name_ == name && !node->destroying_) return node.get();
  }
  return nullptr;
}

void Scene::Register(Component& component) {
  if (building_ > 0) {
    awaitingAwake_.push_back(&component);
    return;
  }
  Awaken(component);
}

void Scene::Awaken(Component& component) {
  // A component under an inactive node stays unawoken here. One that is merely disabled on an
  // active node does awake, but gets no OnEnable below.
  if (component.awoken_ || component.destroying_ || !component.node_->activeInHierarchy()) return;
  // Set before the call, so an activity change inside Awake can't awaken the component a second
  // time.
  component.awoken_ = true;
  component.Awake();
  if (component.isActiveAndEnabled() && !component.live_) {
    component.live_ = true;
    component.OnEnable();
  }
  awaitingStart_.push_back(Weak<Component>(&component));
}

void Scene::EndBuild() {
  assert(building_ > 0);
  if (--building_ > 0) return;
  // Awake in creation order; a component added by an Awake is registered directly.
  std::vector<Component*> waiting = std::move(awaitingAwake_);
  // The queue must be empty before the loop: an Awake may instantiate a template, whose own
  // EndBuild then handles just the components of that template.
  awaitingAwake_.clear();
  for (Component* component : waiting) Awaken(*component);
  // Nodes that were activated or deactivated meanwhile: their awake components follow now.
  std::vector<Weak<Node>> refreshing = std::move(awaitingRefresh_);
  awaitingRefresh_.clear();
  for (const Weak<Node>& handle : refreshing) {
    if (Node* node = handle.Get(); node && !node->destroying_) node->RefreshActive();
  }
}

void Scene::RunStarts() {
  if (awaitingStart_.empty()) return;
  std::vector<Weak<Component>> waiting = std::move(awaitingStart_);
  // Components awoken by a Start land in the emptied list and wait for the next call.
  awaitingStart_.clear();
  for (Weak<Component>& handle : waiting) {
    Component* component = handle.Get();
    // The same component can be queued in two scenes, since MoveRoot adds it to the target and
    // leaves the old handle behind; started_ keeps the second one from starting it again.
    if (!component || component->started_ || component->destroying_) continue;
    if (!component->isActiveAndEnabled()) {
      awaitingStart_.push_back(handle);  // starts when it first becomes active
      continue;
    }
    component->started_ = true;
    component->Start();
  }
}

namespace {

// Calls f on every live component, tolerating nodes and components added meanwhile. Live is kept in
// step with isActiveAndEnabled by Node::RefreshActive and Component::SetEnabled, so no parent chain
// is walked here.
template <typename F>
void ForEachLive(const std::vector<std::unique_ptr<Node>>& nodes, F f) {
  // Indexes and a fresh size() on each turn, because f may append and reallocate the vector; the
  // Node itself stays put behind its unique_ptr.
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    Node& node = *nodes[n];
    if (node.destroying()) continue;
    const auto& components = node.components();
    for (std::size_t c = 0; c < components.size(); ++c) {
      Component& component = *components[c];
      if (component.live() && !component.destroying()) f(component);
    }
  }
}

}  // namespace

void Scene::RunUpdates(float deltaTime) {
  ForEachLive(nodes_, [&](Component& c) {
    // A component created during this pass may be live already, but it is skipped until RunStarts
    // has given it its Start.
    if (c.started_) c.Update(deltaTime);
  });
}

void Scene::RunFixedUpdates(float fixedDeltaTime) {
  ForEachLive(nodes_, [&](Component& c) {
    if (c.started_) c.FixedUpdate(fixedDeltaTime);
  });
}

void Scene::RunLateUpdates(float deltaTime) {
  ForEachLive(nodes_, [&](Component& c) {
    if (c.started_) c.LateUpdate(deltaTime);
  });
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; repeat until nothing is pending (bounded against loops).
  for (int round = 0; round < 16 && pendingDestroy_; ++round) {
    // Reset before the callbacks, so a destroy requested by one of them raises it again and brings
    // another round.
    pendingDestroy_ = false;
    for (auto& node : nodes_) {
      if (node->destroying_) node->MarkDestroying();  // children added after the request go too
    }
    // Components first (their nodes still exist), then the nodes.
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
      Node& node = *nodes_[n];
      for (std::size_t c = 0; c < node.components_.size(); ++c) {
        Component& component = *node.components_[c];
        if (!node.destroying_ && !component.destroying_) continue;
        // Each flag drops before its callback, so neither runs twice. A component that never awoke
        // gets no OnDestroy.
        if (component.live_) {
          component.live_ = false;
          component.OnDisable();
        }
        if (component.awoken_) {
          component.awoken_ = false;
          component.OnDestroy();
        }
        component.destroying_ = true;
        component.subscriptions_.Clear();
      }
    }
    for (auto& node : nodes_) {
      std::erase_if(node->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    }
    for (auto& node : nodes_) {
      // Only a surviving parent needs its child list corrected. This has to come before the nodes
      // are erased, as it reads through parent_.
      if (node->destroying_ && node->parent_ && !node->parent_->destroying_) std::erase(node->parent_->children_, node.get());
    }
    std::erase_if(nodes_, [](const std::unique_ptr<Node>& node) { return node->destroying_; });
  }
}

void Scene::DestroyAll() {
  for (auto& node : nodes_) {
    node->destroying_ = true;
  }
  pendingDestroy_ = true;
  FlushDestroyed();
  // Also removes nodes that a callback created during the flush, which carry no destroy mark.
  nodes_.clear();
}

void Scene::MoveRoot(Node& root, Scene& target) {
  assert(!root.parent_);
  std::vector<Node*> moving;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    // Collected first, each parent ahead of its descendants, because the loop below changes
    // nodes_.
    moving.push_back(node);
    for (Node* child : node->children_) stack.push_back(child);
  }
  for (Node* node : moving) {
    auto it = std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& owned) { return owned.get() == node; });
    assert(it != nodes_.end());
    node->scene_ = &target;
    // Only ownership moves, so node addresses, parent links and weak handles stay valid. The
    // target must be another scene: appending to this same vector could invalidate the iterator
    // erased next.
    target.nodes_.push_back(std::move(*it));
    nodes_.erase(it);
    for (auto& component : node->components_) {
      if (component->awoken_ && !component->started_) target.awaitingStart_.push_back(Weak<Component>(component.get()));
    }
  }
}

}  // namespace lf

// A piece of behaviour attached to a node. The runtime calls its hooks:
// Awake once when created (after the whole template is built), OnEnable/OnDisable when it becomes
// active or inactive, Start before its first Update, Update once per frame, FixedUpdate once per
// physics step, LateUpdate after every Update of the frame, OnDestroy when it is destroyed.
#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentConfig;
class Node;
class Runtime;
class Scene;

class Component : public Trackable {
 public:
  virtual ~Component() = default;

  Node& node() const { return *node_; }
  Scene& scene() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on a node that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  // OnEnable has run and OnDisable has not (kept in step with isActiveAndEnabled by the scene).
  bool live() const { return live_; }

  // Destroys this component at the end of the frame.
  void Destroy();
  bool destroying() const { return destroying_; }

  // Reads the component's fields from its template entry; errors go to the config's error list.
  virtual void Configure(const ComponentConfig& config);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
  virtual void LateUpdate(float /*deltaTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Keeps a subscription until this component is destroyed.
  void Track(Subscription subscription) { subscriptions_.Add(std::move(subscription)); }

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroying_ = false;
  SubscriptionSet subscriptions_;
};

}  // namespace lf

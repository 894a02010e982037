/*
 * Keeps a component's enabled, live and destroying flags in step with the hooks it receives, and
 * marks its scene when destruction is requested.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lf {

Scene& Component::scene() const { return node_->scene(); }
Runtime& Component::runtime() const { return node_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake only the flag changes; no hook runs.
  if (!awoken_) return;
  if (isActiveAndEnabled() && !live_) {
    // Set before the hook, so that a SetEnabled call inside it sees the new state.
    live_ = true;
    OnEnable();
  } else if (!isActiveAndEnabled() && live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  node_->scene().pendingDestroy_ = true;
}

void Component::Configure(const ComponentConfig&) {}

}  // namespace lf

/*
 * Moves effect nodes between the scene's pool and the world. Take and Remove mirror each other:
 * one pops, attaches and activates, the other detaches, deactivates and pushes. AutoRemoveEffect
 * ends its own use by calling Remove from its physics step.
 */
#include "presentation/effects/Effect.h"

#include "core/scenes/SceneResources.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

Node* Effect::Take(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                   const glm::quat& rotation, Node* parent) {
  Node* node = SceneResources::Pop(runtime, templateName, position, rotation);
  if (!node) return nullptr;
  if (parent) node->SetParent(parent, true);
  // Activated last, so that OnEnable already sees the final placement and parent.
  node->SetActive(true);
  return node;
}

void Effect::Reject(Runtime& runtime, Node& node) {
  Log::Error("Effect template " + node.name() + " carries no effect of the requested type");
  node.SetParent(nullptr);
  node.SetActive(false);
  SceneResources::Push(runtime, node);
}

void Effect::Remove() {
  Node& self = node();
  // Without this check a second Remove would push the same node into the pool twice.
  if (!self.activeSelf() && !self.parent()) return;  // already back in the pool
  self.SetParent(nullptr);
  self.SetActive(false);
  SceneResources::Push(runtime(), self);
}

void AutoRemoveEffect::Configure(const ComponentConfig& config) {
  delay = config.fields().Float("delay", delay);
  if (delay < 0.0f) config.fields().FieldError("delay", "must not be negative");
}

void AutoRemoveEffect::FixedUpdate(float fixedDeltaTime) {
  timer_ += fixedDeltaTime;
  if (timer_ > delay) Remove();
}

}  // namespace lf

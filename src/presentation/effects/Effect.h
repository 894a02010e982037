// Base of short-lived visual effects (blood, hit numbers, glows). They are never created and
// destroyed one by one: Instantiate takes a copy of the template from the scene's pool
// (SceneResources) and Remove gives it back, so every per-use state is reset in OnEnable.
#pragma once

#include <string_view>

#include "core/object/AObject.h"

namespace lf {

class Runtime;

class Effect : public AObject {
 public:
  // A copy of the template from the pool at that world placement (under parent when given),
  // activated; its Effect component, or nothing (and the copy returned to the pool) when the
  // template is missing or carries no T.
  template <typename T = Effect>
  static T* Instantiate(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                        const glm::quat& rotation, Node* parent = nullptr) {
    Node* node = Take(runtime, templateName, position, rotation, parent);
    if (!node) return nullptr;
    T* effect = node->GetComponent<T>();
    if (!effect) Reject(runtime, *node);
    return effect;
  }

  // Detaches from any parent, deactivates and goes back to the pool.
  virtual void Remove();

 private:
  static Node* Take(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                    const glm::quat& rotation, Node* parent);
  static void Reject(Runtime& runtime, Node& node);
};

// An effect that removes itself `delay` seconds after it was enabled (counted in physics steps).
class AutoRemoveEffect : public Effect {
 public:
  float delay = 1.0f;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override { timer_ = 0.0f; }
  void FixedUpdate(float fixedDeltaTime) override;

  float timer_ = 0.0f;
};

}  // namespace lf

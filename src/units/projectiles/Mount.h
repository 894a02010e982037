// Launched objects that fly and strike on their own: the base Mount, the straight Arrow, the
// homing Missile and the lobbed Grenade. Launchers (creature actions, traps, the arena) create them
// from templates by name and hand them the attack's damage.
#pragma once

#include <string_view>

#include "core/object/AObject.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Runtime.h"

namespace lf {

class JsonReader;

// A list of layer numbers, [8, 9], read as a mask; every number must lie in 0..31.
LayerMask ReadLayerMask(const JsonReader& reader, std::string_view key, LayerMask fallback);

// A copy of the template at a world placement under parent, named exactly like the template; its
// T, or nothing (with a log line, and the copy destroyed) when the template carries none.
template <typename T>
T* InstantiateTyped(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                    const glm::quat& rotation, Node* parent) {
  Node* copy = runtime.Instantiate(templateName, position, rotation, parent);
  if (!copy) return nullptr;
  T* typed = copy->GetComponent<T>();
  if (!typed) {
    Log::Error("Template " + std::string(templateName) + " does not carry the requested component");
    copy->Destroy();
  }
  return typed;
}

class Mount : public AObject {
 public:
  template <typename T>
  static T* Instantiate(Runtime& runtime, std::string_view templateName, const glm::vec3& position,
                        const glm::quat& rotation, Node* parent = nullptr) {
    return InstantiateTyped<T>(runtime, templateName, position, rotation, parent);
  }

  virtual void Init(float /*damage*/) {}
  // Destroys the object (at the end of the frame); later calls do nothing.
  virtual void Remove();
  bool removed() const { return removed_; }

 protected:
  bool removed_ = false;
};

}  // namespace lf

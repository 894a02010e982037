// Base of the scene objects that tell a scenario when the hero has stepped somewhere or used
// something: initialised with the room and a callback, it runs the callback when it fires.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lf {

class Room;

class ScenarioTrigger : public AObject {
 public:
  using Callback = std::function<void()>;

  // A new empty node named "ScenarioTrigger" at a world position under parent, carrying a T.
  template <typename T>
  static T* Create(Scene& scene, const glm::vec3& position, Node* parent) {
    Node* node = scene.CreateNode("ScenarioTrigger", parent);
    node->SetPosition(position);
    return node->AddComponent<T>();
  }

  virtual void Init(Room& room, Callback callback);
  // Destroys the trigger's node.
  virtual void Remove();

  bool isInitiated() const { return static_cast<bool>(callback_); }
  bool isTriggered() const { return isTriggered_; }

 protected:
  // Marks the trigger fired, then runs the callback.
  void Trigger();

  Callback callback_;
  bool isTriggered_ = false;
};

}  // namespace lf

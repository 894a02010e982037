// An animator on a model's node: plays a controller from content/animators/ after the frame's
// game logic (LateUpdate) and moves the model's named nodes by the states' poses.
#pragma once

#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/PoseTarget.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class ComponentRegistry;
class Node;

class AnimatorComponent : public Component, private PoseTarget {
 public:
  // Content path of the controller, e.g. "animators/Sandbox".
  std::string controller;
  // Screens' animators keep running while the game is paused.
  bool unscaledTime = false;

  // Nothing until the controller has loaded (at Awake); a missing or broken controller is
  // reported once and the component then does nothing.
  Animator* animator() const { return animator_.get(); }

  // Binds a controller directly (tests, and models built in code).
  void Bind(std::shared_ptr<const AnimatorController> controller);

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void LateUpdate(float deltaTime) override;

 private:
  Node* FindModelNode(std::string_view name);
  void SetLocalPosition(std::string_view node, const glm::vec3& position) override;
  void SetLocalRotation(std::string_view node, const glm::quat& rotation) override;
  void SetLocalScale(std::string_view node, const glm::vec3& scale) override;

  // Looked up by the channels' names every frame without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct ModelNode {
    Weak<Node> node;
    bool looked = false;
    bool found = false;  // the name was found once: look again if that node has gone
  };

  // The pose is applied channel by channel in the controller's order, with the channels' own names:
  // slot i answers the i-th lookup of a frame when the name is that channel's string, so the map
  // below is only asked for other names.
  struct ChannelSlot {
    std::string_view name;  // the controller's channel name (the controller outlives the animator)
    ModelNode* model = nullptr;
  };

  Node* Resolve(ModelNode& entry, std::string_view name);

  std::unique_ptr<Animator> animator_;
  std::unordered_map<std::string, ModelNode, NameHash, std::equal_to<>> nodes_;
  std::vector<ChannelSlot> channels_;
  std::size_t nextChannel_ = 0;
};

// "Animator".
void RegisterAnimatorComponents(ComponentRegistry& registry);

}  // namespace lf

/*
 * Connects an animator to the scene nodes it moves. Awake loads the controller and passes it to
 * Bind, which builds the name cache and records the nodes' current transforms as the rest pose.
 * LateUpdate then advances the animator, which writes its pose back through the SetLocal methods;
 * these find their node through FindModelNode and Resolve. The slots in channels_ point into
 * nodes_, so the two are rebuilt together.
 */
#include "platform/animation_nodes/AnimatorComponent.h"

#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// Depth first, the node itself included.
Node* FindByName(Node& root, std::string_view name) {
  // When names repeat, a parent wins over its descendants, and an earlier child's whole subtree
  // over a later child.
  if (root.name() == name) return &root;
  for (Node* child : root.children()) {
    if (Node* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void AnimatorComponent::Configure(const ComponentConfig& config) {
  controller = config.fields().String("controller", controller, Presence::Required);
  unscaledTime = config.fields().Bool("unscaledTime", unscaledTime);
  // A path with no content behind it is reported here against its field. An empty path skips the
  // check, and Awake then loads nothing.
  if (!controller.empty() && !config.resources().Exists(controller)) {
    config.fields().FieldError("controller", "no animator controller \"" + controller + "\"");
  }
}

void AnimatorComponent::Awake() {
  // An animator set earlier through Bind is kept, not replaced by a load.
  if (animator_ || controller.empty()) return;
  JsonErrors errors;
  auto loaded = runtime().resources().Load<AnimatorController>(controller, errors);
  if (!loaded) {
    Log::Error(errors.First());
    return;
  }
  Bind(std::move(loaded));
}

void AnimatorComponent::Bind(std::shared_ptr<const AnimatorController> controllerAsset) {
  animator_ = std::make_unique<Animator>(std::move(controllerAsset));
  nodes_.clear();
  channels_.clear();
  nextChannel_ = 0;
  for (const PoseChannel& channel : animator_->controller().channels) {
    // Unordered map nodes keep their address when the map grows.
    ModelNode& entry = nodes_.try_emplace(channel.node).first->second;
    channels_.push_back({channel.node, &entry});
  }
  // With the slots marked as used up, the rest pose lookups below go through the map and fill the
  // entries the slots point to.
  nextChannel_ = channels_.size();
  // The rest pose of every animated node is where the model placed it.
  for (const PoseChannel& channel : animator_->controller().channels) {
    Node* node = FindModelNode(channel.node);
    if (!node) continue;
    switch (channel.property) {
      case PoseProperty::Position: animator_->SetRestPosition(channel.node, node->localPosition()); break;
      case PoseProperty::Rotation: animator_->SetRestRotation(channel.node, node->localRotation()); break;
      case PoseProperty::Scale: animator_->SetRestScale(channel.node, node->localScale()); break;
    }
  }
}

Node* AnimatorComponent::FindModelNode(std::string_view name) {
  if (nextChannel_ < channels_.size()) {
    ChannelSlot& slot = channels_[nextChannel_++];
    // Address and length are enough to recognise the channel's own string without reading its
    // characters. A mismatch still uses up the slot and costs a map lookup.
    if (slot.name.data() == name.data() && slot.name.size() == name.size()) return Resolve(*slot.model, name);
  }
  auto it = nodes_.find(name);
  if (it == nodes_.end()) it = nodes_.emplace(std::string(name), ModelNode{}).first;
  return Resolve(it->second, name);
}

Node* AnimatorComponent::Resolve(ModelNode& entry, std::string_view name) {
  if (Node* cached = entry.node.Get()) return cached;
  if (entry.looked && !entry.found) return nullptr;  // the model has no such node
  // First look, or the node found earlier was destroyed (a model part replaced): search the model.
  Node* found = FindByName(node(), name);
  // A failed search is remembered too, so a missing name does not walk the tree every frame. It is
  // searched for again only after Bind clears the map.
  entry = ModelNode{Weak<Node>(found), true, found != nullptr};
  return found;
}

void AnimatorComponent::LateUpdate(float deltaTime) {
  if (!animator_) return;
  animator_->Update(unscaledTime ? runtime().time().unscaledDeltaTime : deltaTime);
  nextChannel_ = 0;
  animator_->ApplyPose(*this);
  nextChannel_ = channels_.size();  // lookups outside the pose go to the map
}

void AnimatorComponent::SetLocalPosition(std::string_view name, const glm::vec3& position) {
  if (Node* target = FindModelNode(name)) target->SetLocalPosition(position);
}

void AnimatorComponent::SetLocalRotation(std::string_view name, const glm::quat& rotation) {
  if (Node* target = FindModelNode(name)) target->SetLocalRotation(rotation);
}

void AnimatorComponent::SetLocalScale(std::string_view name, const glm::vec3& scale) {
  if (Node* target = FindModelNode(name)) target->SetLocalScale(scale);
}

void RegisterAnimatorComponents(ComponentRegistry& registry) { registry.Register<AnimatorComponent>("Animator"); }

}  // namespace lf

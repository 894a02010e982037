// Base of every non-player character: where it lives (a location), its movement and its behaviour,
// and the bubble over its head that tells the hero it has something for them.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class Location;
class Movement;
class Node;
class NpcBehaviour;

class NpcController : public AObject {
 public:
  float speed = 1.6f;                // walking speed given to the movement at Init
  std::string messageBubblePrefab;   // template of the bubble (pooled); "" for none
  glm::vec3 bubbleOffset{0.0f, 2.3f, 0.0f};  // where the bubble floats, in the NPC's space

  Location* location() const { return location_.Get(); }
  Movement* movement() const { return movement_.Get(); }
  NpcBehaviour* behaviour() const { return behaviour_.Get(); }
  // The hero of the NPC's location, or nullptr.
  Node* hero() const;

  // Stores the location, gives the movement its speed and starts it.
  virtual void Init(Location& location);
  virtual void Move(const glm::vec3& point);
  virtual void Stop();
  virtual void Release();
  virtual void Remove();
  // Stops and turns toward the point.
  void Aim(const glm::vec3& point);
  // Shows the bubble once (showing twice keeps one), or gives it back to the scene's pool.
  void ShowMessageBubble(bool show);
  bool messageBubbleShown() const { return static_cast<bool>(messageBubble_); }

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  Weak<Location> location_;
  Weak<Movement> movement_;
  Weak<NpcBehaviour> behaviour_;
  Weak<Node> messageBubble_;
};

}  // namespace lf

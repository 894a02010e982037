// The Arena's `--mechanism NAME|all`: the quest room mechanisms set out on the arena floor and
// worked in turn every few seconds (levers pulled, a block raised and lowered, the gateway stepped
// open and slid back, a platform raised out of lava and sunk, the water cleared, darts fired), while
// the traps fire on their own timers, so that each can be looked at and photographed.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Location;

class ArenaMechanisms : public Component {
 public:
  // "all", or the name of one template of the table below.
  std::string mechanism = "all";
  float interval = 2.0f;

  int cycles() const { return cycles_; }
  // The mechanisms' nodes that were set out, in table order.
  std::vector<Node*> placed() const;

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Place(const std::string& name, const glm::vec3& position, float yaw);
  void Work();

  Weak<Location> location_;
  Weak<Node> user_;
  std::vector<Weak<Node>> placed_;
  float timer_ = 0.5f;
  int cycles_ = 0;
};

}  // namespace lf

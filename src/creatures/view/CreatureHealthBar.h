// The floating health bar over a creature: hidden while the creature is unhurt, it shows the health
// rate on its ProgressBar and keeps facing the camera however the creature turns.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/scene/Weak.h"

namespace lf {

class ProgressBar;

class CreatureHealthBar : public AObject {
 public:
  Weak<ProgressBar> view;  // node path "view": the ProgressBar on that node (or below it)
  // Where the bar sits, from its parent's world position (world axes, so turning keeps it up).
  glm::vec3 offset{0.0f, 2.2f, 0.0f};

  // A copy of the template under parent, at the parent's placement, named like the template;
  // nothing (logged) when the template is missing or has no CreatureHealthBar.
  static CreatureHealthBar* Instantiate(Runtime& runtime, const std::string& templateName, Node& parent);

  // Faces the main camera (the rotation looking along the reverse of its forward), then rate.
  void Init(float healthRate);
  // Visible only when the value differs from 1; the progress is the value.
  void SetRate(float value);
  float rate() const { return rate_; }
  // Detaches the bar and destroys it.
  void Remove();

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void LateUpdate(float deltaTime) override;

 private:
  bool FindCameraRotation();

  glm::quat defaultRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool facingFound_ = false;
  bool triedAgain_ = false;
  float rate_ = 1.0f;
};

}  // namespace lf

// A gate, bars or a block that cuts the walkable surface while closed and releases it when opened.
// The box is its node's (turned about the vertical axis only) at the moment it joins the surface.
#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class NavigationScene;

class NavObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationScene;
  void Attach();  // joins the current surface

  bool closed_ = true;
  Weak<NavigationScene> scene_;
  NavObstacleId id_;
  const NavMesh* attachedTo_ = nullptr;
};

}  // namespace lf

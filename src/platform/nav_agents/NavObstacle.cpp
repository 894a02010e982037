#include "platform/nav_agents/NavObstacle.h"

#include <cmath>

#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

constexpr float VERTICAL_MARGIN = 0.25f;

}  // namespace

void NavObstacle::Attach() {
  NavigationScene* scene = scene_.Get();
  NavMesh* nav = scene ? scene->navMesh() : nullptr;
  id_ = {};
  attachedTo_ = nav;
  if (!nav) return;
  glm::mat4 world = node().localToWorld();
  glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2])));
  glm::vec3 forward = node().forward();
  // A box standing on the floor only touches the surface; reach a little below and above it so the
  // cut does not depend on how the surface was rounded to its voxels.
  glm::vec3 half = size * scale * 0.5f + glm::vec3(0.0f, VERTICAL_MARGIN, 0.0f);
  NavObstacleBox box{node().TransformPoint(center), half, std::atan2(forward.x, forward.z)};
  id_ = nav->AddObstacle(box, closed_);
}

void NavObstacle::SetClosed(bool closed) {
  if (closed == closed_) return;
  closed_ = closed;
  NavigationScene* scene = scene_.Get();
  if (scene && scene->navMesh() && scene->navMesh() == attachedTo_ && id_) scene->navMesh()->SetObstacleClosed(id_, closed);
}

void NavObstacle::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  center = f.Vector3("center", center);
  size = f.Vector3("size", size);
  closed_ = f.Bool("closed", closed_);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) f.FieldError("size", "every side must be above 0");
}

void NavObstacle::OnEnable() {
  if (NavigationScene* scene = runtime().Service<NavigationScene>()) scene->Register(*this);
}

void NavObstacle::OnDisable() {
  if (NavigationScene* scene = scene_.Get()) scene->Unregister(*this);
  scene_.Reset();
}

void NavObstacle::OnDestroy() { OnDisable(); }

}  // namespace lf

/*
 * Answers point and edge queries against the navigation mesh held by the runtime's navigation
 * service. The mesh is looked up on each call, so no pointer to an old surface is kept.
 */
#include "level/elements/NavQueries.h"

#include "platform/nav_agents/NavigationScene.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

const NavMesh* Surface(const Runtime& runtime) {
  const NavigationScene* navigation = runtime.Service<NavigationScene>();
  return navigation ? navigation->navMesh() : nullptr;
}

}  // namespace

std::optional<glm::vec3> SampleNavPoint(const Runtime& runtime, const glm::vec3& point, float distance, std::uint32_t mask) {
  const NavMesh* surface = Surface(runtime);
  if (!surface) return std::nullopt;
  return surface->SamplePosition(point, distance, mask);
}

std::optional<glm::vec3> TraceNavEdge(const Runtime& runtime, const glm::vec3& source, const glm::vec3& target,
                                      std::uint32_t mask) {
  const NavMesh* surface = Surface(runtime);
  if (!surface) return std::nullopt;
  const NavTrace trace = surface->Raycast(source, target, mask);
  // An unobstructed trace gives the same empty result as a missing surface, so callers cannot tell
  // the two apart.
  if (!trace.hit) return std::nullopt;
  return trace.position;
}

}  // namespace lf

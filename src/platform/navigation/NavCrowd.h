// The agents walking on one NavMesh: destinations and path following, stopping, moving by an offset
// along the surface, warping, and one deterministic Step for all of them.
//
// An agent is named by a NavAgentId; an id whose agent was removed names nothing and every call with
// it does nothing (getters return neutral values). A disabled agent keeps its position and settings
// but is off the surface: it neither moves nor blocks others until enabled again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace lf {

struct NavMeshData;

struct NavAgentParams {
  float radius = 0.4f;
  float height = 2.0f;
  float speed = 3.5f;             // top speed along a path, m/s
  float acceleration = 8.0f;      // m/s²
  float stoppingDistance = 0.0f;  // the path ends this far from the destination
};

// Names an agent of one NavCrowd. The zero id names nothing.
struct NavAgentId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(NavAgentId, NavAgentId) = default;
};

class NavCrowd {
 public:
  explicit NavCrowd(NavMeshData& data);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Adds an enabled agent, not stopped and without a destination, at the surface point nearest to
  // `position` (it stays off the surface when none is near). The zero id when the crowd is full (logged).
  NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params);
  void RemoveAgent(NavAgentId id);
  bool Contains(NavAgentId id) const;
  int agentCount() const;

  void SetEnabled(NavAgentId id, bool enabled);
  bool IsEnabled(NavAgentId id) const;

  const NavAgentParams& Params(NavAgentId id) const;
  void SetParams(NavAgentId id, const NavAgentParams& params);
  void SetSpeed(NavAgentId id, float speed);

  // Starts walking toward the surface point nearest to `point` (unless stopped, see SetStopped).
  // False, and nothing changes, when no surface is near the point or the agent is disabled.
  bool SetDestination(NavAgentId id, glm::vec3 point);
  // The last destination set (the surface point), or the agent's position when none was set.
  glm::vec3 Destination(NavAgentId id) const;

  // A stopped agent halts at once and keeps its destination; resuming walks on toward it.
  void SetStopped(NavAgentId id, bool stopped);
  bool IsStopped(NavAgentId id) const;

  // Moves by `offset` along the surface, sliding along edges it meets (no path search; a path being
  // followed continues from the new place).
  void Move(NavAgentId id, glm::vec3 offset);
  // Puts the agent at the surface point nearest to `position`, halted and without a path (the
  // destination is kept but not walked to). False when no surface is near.
  bool Warp(NavAgentId id, glm::vec3 position);

  glm::vec3 Position(NavAgentId id) const;
  glm::vec3 Velocity(NavAgentId id) const;
  bool IsOnSurface(NavAgentId id) const;

  // A path is being followed (or looked for) toward the destination.
  bool HasPath(NavAgentId id) const;
  bool IsPathPending(NavAgentId id) const;
  // The end of the path to the destination was reached (within the stopping distance) since the
  // destination was set. When the destination cannot be reached, the path ends nearest to it.
  bool HasReached(NavAgentId id) const;
  // Distance left along the path; 0 when there is no path. Past the next four corners the rest is
  // counted as a straight line, so long winding paths are underestimated.
  float RemainingDistance(NavAgentId id) const;

  // Advances every agent by `dt` seconds. The same calls in the same order give the same motion.
  void Step(float dt);

  // Called by NavMesh after obstacle changes rebuilt tiles.
  void OnSurfaceChanged();

 private:
  struct Agent;

  Agent* Find(NavAgentId id);
  const Agent* Find(NavAgentId id) const;
  void Place(Agent& agent);  // adds the agent to the Detour crowd at its position
  void Unplace(Agent& agent);
  void RequestPath(Agent& agent);
  void Halt(Agent& agent);
  float Remaining(const Agent& agent) const;

  NavMeshData& data_;
  std::vector<std::unique_ptr<Agent>> agents_;  // NavAgentId.value - 1 indexes it; null once removed
  // The ids of the agents still here, oldest first: what a step walks, so that a room where units
  // keep dying and spawning does not pay for every agent it ever had.
  std::vector<std::uint32_t> live_;
};

}  // namespace lf

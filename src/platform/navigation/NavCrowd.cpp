// Agents on a navigation surface, driven by Detour's crowd (path corridors, steering, avoidance).
#include "platform/navigation/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <recastnavigation/DetourCommon.h>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshData.h"

namespace lf {
namespace {

// Detour's surface walk searches only near the segment, so long offsets are walked in short steps.
constexpr float MOVE_STEP = 0.25f;
// The crowd slows down near the end of a path and would creep on for long; this close counts as there.
constexpr float ARRIVAL_TOLERANCE = 0.05f;
// Slot in the crowd's table of avoidance settings. The constructor tunes this slot and Place
// assigns it to agents, so both must use the same number.
constexpr int AVOIDANCE_TYPE = 0;
constexpr float COLLISION_QUERY_RADII = 6.0f;

// True from the request for a target until its path is planned. In that time the agent's corners
// may not describe the new destination, so Remaining does not rely on them.
bool Pending(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// State kept beside the Detour agent so that it survives leaving the crowd. following and reached
// are never both true, while stopped is independent: a stopped agent can still be following and
// resumes from that. index is -1 when disabled, and also when the crowd had no slot left on
// enabling.
struct NavCrowd::Agent {
  NavAgentParams params;
  glm::vec3 position{0.0f};  // kept while off the crowd (disabled)
  glm::vec3 destination{0.0f};
  bool hasDestination = false;
  bool enabled = true;
  bool stopped = false;
  bool following = false;  // walking (or waiting to walk) toward the destination
  bool reached = false;
  int index = -1;  // slot in the Detour crowd while enabled
};

NavCrowd::NavCrowd(NavMeshData& data) : data_(data) {
  // Cheapest adaptive sampling: enough to keep a few dozen agents from walking through each other.
  dtObstacleAvoidanceParams avoidance = *data_.crowd->getObstacleAvoidanceParams(AVOIDANCE_TYPE);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  data_.crowd->setObstacleAvoidanceParams(AVOIDANCE_TYPE, &avoidance);
  // Filter 0 serves both the agents' paths and the nearest-point queries here, so a snapped
  // destination lies on a polygon that paths may also use.
  dtQueryFilter* filter = data_.crowd->getEditableFilter(0);
  filter->setIncludeFlags(DetourIncludeFlags(NAV_AREA_ALL));
  filter->setExcludeFlags(0);
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
  // Ids are one-based: id 1 is entry 0. A removed agent leaves a null entry, so its id yields null
  // here rather than another agent.
  if (!id || id.value > agents_.size()) return nullptr;
  return agents_[id.value - 1].get();
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
  if (!id || id.value > agents_.size()) return nullptr;
  return agents_[id.value - 1].get();
}

NavAgentId NavCrowd::AddAgent(glm::vec3 position, const NavAgentParams& params) {
  auto agent = std::make_unique<Agent>();
  agent->params = params;
  agent->position = position;
  // Placed before it is stored, so a full crowd uses up no id and leaves no entry behind.
  Place(*agent);
  if (agent->index < 0) {
    Log::Warning("Navigation: no room for another agent (" + std::to_string(data_.crowd->getAgentCount()) +
                 " at most)");
    return NavAgentId{};
  }
  agents_.push_back(std::move(agent));
  const auto value = static_cast<std::uint32_t>(agents_.size());
  live_.push_back(value);
  return NavAgentId{value};
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  Agent* agent = Find(id);
  if (!agent) return;
  // The slot number is held only by this Agent, so the slot must be given back before the entry is
  // reset.
  Unplace(*agent);
  agents_[id.value - 1].reset();
  live_.erase(std::lower_bound(live_.begin(), live_.end(), id.value));  // ids only grow: live_ stays sorted
}

bool NavCrowd::Contains(NavAgentId id) const { return Find(id) != nullptr; }

int NavCrowd::agentCount() const { return static_cast<int>(live_.size()); }

// Serves both for joining the crowd and for changing settings: an agent that already has a slot is
// updated in place and keeps its position and path. When the crowd is full, index stays negative
// and the caller must check it.
void NavCrowd::Place(Agent& agent) {
  dtCrowdAgentParams p{};
  // Limits only what Detour receives; agent.params keeps the requested value, which Params
  // returns. A radius of 1.5 with a limit of 1 walks as 1.
  p.radius = std::clamp(agent.params.radius, 0.0f, data_.maxAgentRadius);
  p.height = std::max(agent.params.height, 0.01f);
  p.maxAcceleration = std::max(agent.params.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.params.speed, 0.0f);
  // Neighbours and walls are looked for within six radii (2.4 m for a 0.4 m agent, three quarters of
  // a second at a unit's walking speed): enough to step aside in time, and a fighting room's crowd
  // step costs about a third less than with twelve (fewer neighbours avoided, walls collected and
  // grid cells searched).
  p.collisionQueryRange = p.radius * COLLISION_QUERY_RADII;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 0.0f;
  // The avoidance flag is only a starting value, since Step sets or clears it before each crowd
  // update.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = AVOIDANCE_TYPE;
  p.queryFilterType = 0;
  if (agent.index >= 0) {
    data_.crowd->updateAgentParameters(agent.index, &p);
    return;
  }
  agent.index = data_.crowd->addAgent(Ptr(agent.position), &p);
}

void NavCrowd::Unplace(Agent& agent) {
  if (agent.index < 0) return;
  // The position must be copied out before the slot is released, because Position and a later
  // Place read it from the Agent.
  agent.position = Vec(data_.crowd->getAgent(agent.index)->npos);
  data_.crowd->removeAgent(agent.index);
  agent.index = -1;
}

void NavCrowd::SetEnabled(NavAgentId id, bool enabled) {
  Agent* agent = Find(id);
  if (!agent || agent->enabled == enabled) return;
  agent->enabled = enabled;
  // Enabling again does not resume the old walk. The destination is still reported, but a new
  // SetDestination is needed to set off.
  agent->following = false;
  agent->reached = false;
  if (!enabled) {
    Unplace(*agent);
    return;
  }
  Place(*agent);
  if (agent->index < 0) Log::Warning("Navigation: no room to enable an agent again");
}

bool NavCrowd::IsEnabled(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->enabled;
}

// The reference points into the agent's own entry and must not be used after the agent is removed.
// Unknown ids share one set of defaults.
const NavAgentParams& NavCrowd::Params(NavAgentId id) const {
  static const NavAgentParams NONE{};
  const Agent* agent = Find(id);
  return agent ? agent->params : NONE;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Agent* agent = Find(id);
  if (!agent) return;
  agent->params = params;
  // A disabled agent only stores the settings; Place applies them when it is enabled again.
  if (agent->index >= 0) Place(*agent);
}

void NavCrowd::SetSpeed(NavAgentId id, float speed) {
  const Agent* agent = Find(id);
  if (!agent) return;
  NavAgentParams params = agent->params;
  params.speed = speed;
  SetParams(id, params);
}

bool NavCrowd::SetDestination(NavAgentId id, glm::vec3 point) {
  Agent* agent = Find(id);
  if (!agent || agent->index < 0) return false;
  dtPolyRef ref = 0;
  glm::vec3 snapped(0.0f);
  data_.query->findNearestPoly(Ptr(point), Ptr(data_.snapHalfExtents), data_.crowd->getFilter(0), &ref, Ptr(snapped));
  // Returning before any field is written leaves an earlier destination and its path in force.
  if (ref == 0) return false;
  agent->destination = snapped;
  agent->hasDestination = true;
  agent->following = true;
  agent->reached = false;
  // While stopped, the wish to walk is only recorded in following; SetStopped requests the path on
  // resuming.
  if (!agent->stopped) RequestPath(*agent);
  return true;
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent) return glm::vec3(0.0f);
  return agent->hasDestination ? agent->destination : Position(id);
}

// Looks the polygon up again from the stored point, because rebuilding a tile invalidates
// references to its old polygons. If no polygon is near or Detour refuses the request, the agent
// gives up following but keeps its destination.
void NavCrowd::RequestPath(Agent& agent) {
  if (agent.index < 0) return;
  dtPolyRef ref = 0;
  glm::vec3 snapped(0.0f);
  data_.query->findNearestPoly(Ptr(agent.destination), Ptr(data_.snapHalfExtents), data_.crowd->getFilter(0), &ref,
                               Ptr(snapped));
  if (ref == 0 || !data_.crowd->requestMoveTarget(agent.index, ref, Ptr(snapped))) agent.following = false;
}

// Clearing the target alone would let the agent brake gradually, so its velocities are zeroed too.
// following is left to the caller: SetStopped keeps it in order to resume, while arrival and Warp
// clear it.
void NavCrowd::Halt(Agent& agent) {
  if (agent.index < 0) return;
  data_.crowd->resetMoveTarget(agent.index);
  dtCrowdAgent* crowdAgent = data_.crowd->getEditableAgent(agent.index);
  dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
  crowdAgent->desiredSpeed = 0.0f;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  Agent* agent = Find(id);
  if (!agent || agent->stopped == stopped) return;
  agent->stopped = stopped;
  if (stopped) {
    Halt(*agent);
  } else if (agent->following) {
    RequestPath(*agent);
  }
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->stopped;
}

void NavCrowd::Move(NavAgentId id, glm::vec3 offset) {
  Agent* agent = Find(id);
  if (!agent || agent->index < 0) return;
  dtCrowdAgent* crowdAgent = data_.crowd->getEditableAgent(agent->index);
  if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) return;
  const float length = glm::length(offset);
  // Written as a negated comparison so that NaN is rejected too. Zero would divide by zero below,
  // and an infinite length cannot be converted to a step count.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  // Rounding up keeps a step within MOVE_STEP: 1.1 m gives 5 steps of 0.22 m.
  const int steps = static_cast<int>(std::ceil(length / MOVE_STEP));
  const glm::vec3 step = offset / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    // Starts from where the previous step ended, so a slide along an edge carries into the next
    // one. If a step fails, the distance already covered is kept.
    const glm::vec3 target = Vec(crowdAgent->npos) + step;
    if (!crowdAgent->corridor.movePosition(Ptr(target), data_.query.get(), data_.crowd->getFilter(0))) break;
    dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
  }
}

bool NavCrowd::Warp(NavAgentId id, glm::vec3 position) {
  Agent* agent = Find(id);
  if (!agent) return false;
  dtPolyRef ref = 0;
  glm::vec3 snapped(0.0f);
  data_.query->findNearestPoly(Ptr(position), Ptr(data_.snapHalfExtents), data_.crowd->getFilter(0), &ref,
                               Ptr(snapped));
  if (ref == 0) return false;
  agent->following = false;
  agent->reached = false;
  agent->position = snapped;
  // A disabled agent needs only the stored position; Place starts from it on enabling.
  if (agent->index < 0) return true;
  Halt(*agent);
  // What dtCrowd::addAgent does to place an agent, without giving up its slot.
  dtCrowdAgent* crowdAgent = data_.crowd->getEditableAgent(agent->index);
  // The corridor shrinks to the polygon under the new point. Walls, neighbours and corners
  // gathered at the old place are dropped so that the next step does not steer by them.
  crowdAgent->corridor.reset(ref, Ptr(snapped));
  crowdAgent->boundary.reset();
  crowdAgent->partial = false;
  crowdAgent->topologyOptTime = 0.0f;
  crowdAgent->targetReplanTime = 0.0f;
  crowdAgent->nneis = 0;
  crowdAgent->ncorners = 0;
  dtVcopy(crowdAgent->npos, Ptr(snapped));
  crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
  return true;
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent) return glm::vec3(0.0f);
  return agent->index >= 0 ? Vec(data_.crowd->getAgent(agent->index)->npos) : agent->position;
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent || agent->index < 0) return glm::vec3(0.0f);
  return Vec(data_.crowd->getAgent(agent->index)->vel);
}

bool NavCrowd::IsOnSurface(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->index >= 0 && data_.crowd->getAgent(agent->index)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->index >= 0 && agent->following && !agent->stopped;
}

bool NavCrowd::IsPathPending(NavAgentId id) const {
  // HasPath also proves that the agent exists and has a slot, which the next line depends on.
  if (!HasPath(id)) return false;
  return Pending(data_.crowd->getAgent(Find(id)->index)->targetState);
}

bool NavCrowd::HasReached(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->reached;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent ? Remaining(*agent) : 0.0f;
}

// Adds up the legs from the agent through its known corners. With corners after 3 m and another 4
// m, and the target 10 m past the last one, the result is 17 m.
float NavCrowd::Remaining(const Agent& agent) const {
  if (!agent.following || agent.index < 0) return 0.0f;
  const dtCrowdAgent* crowdAgent = data_.crowd->getAgent(agent.index);
  glm::vec3 from = Vec(crowdAgent->npos);
  // Without corners the straight distance stands in, which also keeps the index of the last corner
  // below from becoming -1.
  if (crowdAgent->ncorners == 0 || Pending(crowdAgent->targetState)) return glm::distance(from, agent.destination);
  float distance = 0.0f;
  for (int i = 0; i < crowdAgent->ncorners; ++i) {
    const glm::vec3 corner = Vec(crowdAgent->cornerVerts + i * 3);
    distance += glm::distance(from, corner);
    from = corner;
  }
  // The last corner lacks the end flag when the path runs on beyond the corners held, so the rest
  // is added as a straight line.
  if (!(crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END))
    distance += glm::distance(from, Vec(crowdAgent->corridor.getTarget()));
  return distance;
}

void NavCrowd::Step(float dt) {
  if (!(dt > 0.0f)) return;
  // Avoidance picks among sampled velocities, which bends the walk of a lone agent; it runs only for
  // agents walking toward a destination that had neighbours in the previous step. A stopped agent or
  // one without a path has no desired speed, so every sample would be the zero velocity anyway
  // (collisions still push it apart from others).
  for (const std::uint32_t value : live_) {
    const Agent* agent = agents_[value - 1].get();
    if (agent->index < 0) continue;
    dtCrowdAgent* crowdAgent = data_.crowd->getEditableAgent(agent->index);
    if (agent->following && !agent->stopped && crowdAgent->nneis > 0) {
      crowdAgent->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    } else {
      crowdAgent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
  }
  data_.crowd->update(dt, nullptr);
  for (const std::uint32_t value : live_) {
    Agent* agent = agents_[value - 1].get();
    if (agent->index < 0 || !agent->following || agent->stopped) continue;
    const unsigned char targetState = data_.crowd->getAgent(agent->index)->targetState;
    // A failed or lost target ends the walk without marking it as reached, so HasPath and
    // HasReached are both false afterwards.
    if (targetState == DT_CROWDAGENT_TARGET_FAILED || targetState == DT_CROWDAGENT_TARGET_NONE) {
      agent->following = false;
      continue;
    }
    // While a path is still being planned, Remaining is a straight line, which could report
    // arrival through a wall.
    if (targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    // With a stopping distance of 0 the agent arrives within 0.05 m; with 1.5 it arrives within
    // 1.5 m.
    if (Remaining(*agent) > std::max(agent->params.stoppingDistance, ARRIVAL_TOLERANCE)) continue;
    agent->following = false;
    agent->reached = true;
    Halt(*agent);
  }
}

void NavCrowd::OnSurfaceChanged() {
  for (const std::uint32_t value : live_) {
    Agent* agent = agents_[value - 1].get();
    if (agent->index < 0) continue;
    dtCrowdAgent* crowdAgent = data_.crowd->getEditableAgent(agent->index);
    // Polygon references in a rebuilt tile go stale. An agent whose polygon survived keeps its
    // place and at most gets a new path.
    if (!data_.navMesh->isValidPolyRef(crowdAgent->corridor.getFirstPoly())) {
      dtPolyRef ref = 0;
      glm::vec3 snapped = Vec(crowdAgent->npos);
      data_.query->findNearestPoly(crowdAgent->npos, data_.crowd->getQueryHalfExtents(), data_.crowd->getFilter(0),
                                   &ref, Ptr(snapped));
      crowdAgent->corridor.reset(ref, Ptr(snapped));
      crowdAgent->boundary.reset();
      dtVcopy(crowdAgent->npos, Ptr(snapped));
      // With no polygon near, the agent keeps its slot but cannot walk. Its empty reference fails
      // the validity check at the next surface change, so the search is repeated then.
      crowdAgent->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    }
    // Paths planned on the old surface may cross a closed obstacle or miss an opened shortcut.
    if (agent->following && !agent->stopped) RequestPath(*agent);
  }
}

}  // namespace lf

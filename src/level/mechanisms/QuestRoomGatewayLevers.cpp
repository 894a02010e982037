/*
 * Treats a group of levers as one element for a gateway quest. Configure stores node paths and
 * Awake resolves them into weak handles. The group's calls go through GetLevers, which skips
 * levers that no longer exist.
 */
#include "level/mechanisms/QuestRoomGatewayLevers.h"

#include <utility>

#include "level/mechanisms/MechanismPaths.h"
#include "level/mechanisms/QuestRoomLever.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

std::vector<QuestRoomLever*> QuestRoomGatewayLevers::GetLevers() const {
  std::vector<QuestRoomLever*> living;
  for (const Weak<QuestRoomLever>& handle : levers) {
    if (QuestRoomLever* lever = handle.Get()) living.push_back(lever);
  }
  return living;
}

void QuestRoomGatewayLevers::SetStageTrigger(bool value) {
  for (QuestRoomLever* lever : GetLevers()) lever->SetStageTrigger(value);
}

std::vector<QuestRoomLever*> QuestRoomGatewayLevers::CreateSquence(Random& random) const {
  std::vector<QuestRoomLever*> sequence = GetLevers();
  // With A, B, C: n = 3 and k = 0 swaps A with C, giving C, B, A; n = 2 and k = 1 then leaves the
  // order as it is. Fewer than two levers need no draw.
  for (int n = static_cast<int>(sequence.size()); n >= 2; --n) {
    const int k = random.Range(0, n);
    std::swap(sequence[k], sequence[n - 1]);
  }
  return sequence;
}

std::vector<QuestRoomLever*> QuestRoomGatewayLevers::CreateSquence() const { return CreateSquence(runtime().random()); }

void QuestRoomGatewayLevers::Reset() {
  for (QuestRoomLever* lever : GetLevers()) lever->Reset();
}

void QuestRoomGatewayLevers::Awake() {
  // Without configured paths, a list filled in by code is kept.
  if (!leverPaths_.empty()) levers = ResolvePaths<QuestRoomLever>(node(), leverPaths_, "levers");
}

void QuestRoomGatewayLevers::Configure(const ComponentConfig& config) { leverPaths_ = ReadPaths(config.fields(), "levers"); }

}  // namespace lf

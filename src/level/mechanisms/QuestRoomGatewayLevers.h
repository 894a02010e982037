// The levers of a gateway quest as one element: switched together, reset together, and drawn in a
// random order that the quest keeps secret.
#pragma once

#include <string>
#include <vector>

#include "level/elements/RoomElement.h"

namespace lf {

class QuestRoomLever;
class Random;

class QuestRoomGatewayLevers : public RoomElement {
 public:
  std::vector<Weak<QuestRoomLever>> levers;

  // The same call on every lever.
  void SetStageTrigger(bool value) override;
  // A new list of every living lever in a uniformly random order (Fisher–Yates over a copy: for n
  // from the count down to 2, k = random [0, n), swap items k and n − 1).
  std::vector<QuestRoomLever*> CreateSquence(Random& random) const;
  std::vector<QuestRoomLever*> CreateSquence() const;
  // Reset on every lever.
  void Reset();

  std::vector<QuestRoomLever*> GetLevers() const;
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  std::vector<std::string> leverPaths_;
};

}  // namespace lf

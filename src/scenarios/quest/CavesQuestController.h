// The caves quest's mechanisms: platforms sunk in lava, each raised by the lever paired with it,
// and lava traps that throw bombs while the hero crosses. Each lever works once per visit.
#pragma once

#include <vector>

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestScenarioController.h"

namespace lf {

class QuestRoomLever;
class QuestRoomPlatform;
class QuestRoomTrapLava;
class Room;

class CavesQuestController : public QuestScenarioController {
 public:
  struct PlatformLever {
    Weak<QuestRoomPlatform> platform;
    Weak<QuestRoomLever> lever;
  };

  std::vector<Weak<QuestRoomPlatform>> platforms;
  std::vector<Weak<QuestRoomLever>> levers;
  std::vector<PlatformLever> platformLevers;
  std::vector<Weak<QuestRoomTrapLava>> traps;

  // Keeps the callback; each lever, once its turn has ended, shows its paired platform; each lava
  // trap is given the room.
  void Init(Room& room, Callback callback);
  // Every platform sunk, every lever and lava trap enabled.
  void Run() override;
  // Every platform raised, every lever and lava trap disabled; then the callback.
  void Finish() override;

  // The platform of the first pair whose lever this is, or nullptr.
  QuestRoomPlatform* PlatformOf(const QuestRoomLever& lever) const;
};

}  // namespace lf

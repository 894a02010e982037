// The dungeon quest's mechanisms: levers to pull in a secret random order, a gateway that opens
// one step for each right pull, dart traps that punish a wrong one, and water whose colour changes
// when the order is complete. Pulls are judged in the order they were made, each against the
// sequence as it stood at that pull, once its lever's turn has ended.
#pragma once

#include <vector>

#include "platform/scene/Weak.h"
#include "scenarios/quest/QuestScenarioController.h"

namespace lf {

class QuestRoomGateway;
class QuestRoomGatewayLevers;
class QuestRoomLever;
class QuestRoomTrapDarts;
class QuestRoomWater;
class Room;

class DungeonQuestController : public QuestScenarioController {
 public:
  struct LeverTrap {
    Weak<QuestRoomLever> lever;
    std::vector<Weak<QuestRoomTrapDarts>> traps;
  };

  Weak<QuestRoomGatewayLevers> gatewayLevers;
  Weak<QuestRoomGateway> gateway;
  Weak<QuestRoomWater> water;
  std::vector<LeverTrap> leverTraps;

  // Keeps the callback; every lever of gatewayLevers joins the room, a pull appending it to the
  // sequence and the end of its turn judging it; the gateway is initialised.
  void Init(Room& room, Callback callback);
  // Levers enabled, gateway closed, water at its first colour, a new secret order, no pulls.
  void Run() override;
  // The finished arrangement at once: levers disabled, gateway open, water at its last colour.
  void Completed();

  const std::vector<Weak<QuestRoomLever>>& correctSequence() const { return correctSequence_; }
  // The levers pulled in this attempt, in order.
  std::vector<QuestRoomLever*> sequence() const;
  bool done() const { return done_; }

 private:
  struct Pull {
    Weak<QuestRoomLever> lever;
    bool turned = false;  // its lever's turn has ended
  };

  void OnPulled(QuestRoomLever& lever);
  void OnTurned(QuestRoomLever& lever);
  // Judges the pulls whose turns have ended, first pull first, stopping at one still turning.
  void JudgePulls();
  void FireDarts(const QuestRoomLever& lever);
  void ResetAttempt();
  void Succeed();

  std::vector<Weak<QuestRoomLever>> correctSequence_;
  std::vector<Pull> sequence_;
  std::size_t judged_ = 0;  // pulls at the front of sequence_ judged right
  bool done_ = false;
};

}  // namespace lf

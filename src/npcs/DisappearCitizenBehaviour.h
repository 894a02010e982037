// A character found in the dungeon: it waits in its quest room (with the bubble over its head)
// until the hero has talked to it, which completes and rewards its quest; from then on it lives in
// the town. In the town before that, and in a room after, it is hidden.
#pragma once

#include <string>

#include "npcs/CitizenDefaultBehaviour.h"
#include "platform/events/Event.h"

namespace lf {

class DungeonQuest;

class DisappearCitizenBehaviour : public CitizenDefaultBehaviour {
 public:
  DungeonQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  Event<> onQuestComplete;  // the talk in the dungeon completed the quest (a quest room listens)

  void Init(NpcController& controller) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  // However the conversation ended (read to its last line or closed before), it counts.
  void OnDialogFinish() override;

 private:
  void OnDialogInit(Node& hero) override { hero_ = &hero; }
  DungeonQuest* FindQuest();
  bool InRoom() const;

  Weak<Node> hero_;
};

}  // namespace lf

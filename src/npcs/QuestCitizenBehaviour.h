// A quest giver: talking to it can complete its dungeon quest (questCompleter) and hand out the
// reward of a complete one (questRewarder). While a reward waits, the bubble shows over its head.
#pragma once

#include <string>

#include "npcs/CitizenDefaultBehaviour.h"
#include "platform/events/Event.h"

namespace lf {

class DungeonQuest;

class QuestCitizenBehaviour : public CitizenDefaultBehaviour {
 public:
  DungeonQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  bool questCompleter = false;
  bool questRewarder = true;
  Event<> onQuestComplete;

  void Init(NpcController& controller) override;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDialogFinish() override;

 private:
  DungeonQuest* FindQuest();
  Weak<Node> hero_;
  void OnDialogInit(Node& hero) override { hero_ = &hero; }
};

// Puts a reward item halfway between the hero and the giver and lets the hero take it at once.
// False when the item cannot be made (unknown template, no item maker).
bool GiveRewardItem(NpcController& giver, Node& hero, const std::string& item);

}  // namespace lf

// A townsperson who collects the items of a collection quest. Each talk takes one quest item from
// the hero and pays for it in the same step (coins for the items before the last, the quest's
// reward and the quest marked rewarded at the last), so nothing is lost when no dialog opens or the
// game closes right after. The topic it chooses drives its PuppetDialogController; the bubble shows
// while the hero carries any of the items.
#pragma once

#include <string>

#include "core/math/Range.h"
#include "dialogs/PuppetDialogController.h"
#include "npcs/CitizenDefaultBehaviour.h"

namespace lf {

class CollectionQuest;
class HeroController;

class CollectorCitizenBehaviour : public CitizenDefaultBehaviour, public DialogTopicProvider {
 public:
  CollectionQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  int startTopic = 0;
  int itemTopic = 1;
  int completeTopic = 2;
  Range::Int finishedTopic{3, 3};

  void Init(NpcController& controller) override;
  void Release() override;
  int GetTopic() override { return topic_; }
  // The item handed over in the last talk ("" for none).
  const std::string& item() const { return item_; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnDialogInit(Node& hero) override;

 private:
  CollectionQuest* FindQuest();
  void WatchHero(Node& hero);
  void UpdateBubble(HeroController& hero);
  void Pay(HeroController& hero, int coins, bool completed);

  int topic_ = 0;
  std::string item_;
  Subscription heroSet_;
  Subscription inventoryUpdated_;
};

}  // namespace lf

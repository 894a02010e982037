// A quest marker: a bright sign floating over a townsperson that tells the player a reward waits
// there. It stands at its `follow` node (the giver) plus `offset` as the giver walks, and its
// children (the sign's model) are shown exactly while the reward waits:
// - a quest handed in by talking (plain, resurrection): complete and not yet rewarded;
// - a collection quest, whose collector pays as each item is brought: not rewarded and the hero
//   carries at least one of its items.
// It follows the quest's changes and the hero's backpack from Init on, so a quest completed or
// rewarded in town shows at once. A marker whose giver has gone (a townsperson who left the town)
// hides. The town's map draws the shown markers too.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "core/object/AObject.h"
#include "platform/events/Event.h"
#include "platform/scene/Weak.h"

namespace lf {

class DungeonQuest;
class HeroInventoryController;

class QuestMarker : public AObject {
 public:
  DungeonQuest* quest = nullptr;  // set directly, or found by questName in the game's quest book
  std::string questName;
  std::string follow;                  // node name of the giver it floats over; "" stays put
  glm::vec3 offset{0.0f, 2.7f, 0.0f};  // from the giver's feet
  float bobHeight = 0.12f;             // the sign rises and sinks by this much ...
  float bobPeriod = 1.6f;              // ... in this many seconds, and turns once per spinPeriod
  float spinPeriod = 3.0f;

  // Starts watching the quest and, when given, the hero's backpack; shows or hides the sign.
  void Init(Node* hero);
  bool shown() const { return shown_; }

  // Whether a reward waits for the hero at the quest's giver (the rules above). inventory may be
  // null (no hero): a collection quest then waits for nothing.
  static bool RewardWaits(DungeonQuest& quest, HeroInventoryController* inventory);

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  DungeonQuest* FindQuest();
  bool giverGone() const;
  void Refresh();
  void SetShown(bool shown);
  void Follow();

  Weak<Node> hero_;
  Weak<Node> followed_;
  Subscription questUpdated_;
  Subscription inventoryUpdated_;
  bool shown_ = false;
  float time_ = 0.0f;
};

}  // namespace lf

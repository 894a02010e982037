// Dungeon quests: tasks that live across one save slot's whole run. A quest's state is two values
// in the current dungeon record (Data::Quest: progress and rewarded), found by the quest's name;
// the quest object reads and writes them and raises onUpdated after every change it makes.
//
// CollectionQuest adds the quest items to bring and the coins given for each one handed in;
// ResurrectQuest completes itself once the hero has come back from death.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Data.h"
#include "platform/events/Event.h"

namespace lf {

// Where the quests find the save tree: the game's save holder (GameResources) in the game, a tree
// of the test's own in tests. Answers nullptr when there is no save holder.
using QuestDataSource = std::function<Data*()>;

class DungeonQuest {
 public:
  static constexpr float COMPLETE_PROGRESS = 1.0f;

  enum class Kind { Plain, Collection, Resurrect };

  DungeonQuest(std::string name, QuestDataSource source) : name_(std::move(name)), source_(std::move(source)) {}
  virtual ~DungeonQuest() = default;
  DungeonQuest(const DungeonQuest&) = delete;
  DungeonQuest& operator=(const DungeonQuest&) = delete;

  Event<DungeonQuest&> onUpdated;
  std::string rewardItem;  // template given when the quest is handed in; "" for none
  std::string id;          // localisation stem: "{id}.title", "{id}.description"; the name when empty

  const std::string& name() const { return name_; }
  virtual Kind kind() const { return Kind::Plain; }

  // The saved progress; 0 without an entry (none is created).
  virtual float GetProgress() const;
  // Creates the entry when missing, stores value as it is (no clamping), raises onUpdated.
  virtual void SetProgress(float value);
  virtual bool IsComplete();
  virtual void Complete() { SetProgress(COMPLETE_PROGRESS); }
  // The saved flag; false without an entry.
  virtual bool IsRewarded() const;
  // Creates the entry when missing, marks it rewarded (progress untouched), raises onUpdated.
  virtual void Finish();

 protected:
  // The save holder's tree, or nullptr.
  Data* data() const { return source_ ? source_() : nullptr; }
  // The entry of this quest in the current dungeon; created when missing and autoCreate is set.
  Data::Quest* GetQuestData(bool autoCreate) const;
  void OnUpdated() { onUpdated.Raise(*this); }

 private:
  std::string name_;
  QuestDataSource source_;
};

class CollectionQuest : public DungeonQuest {
 public:
  using DungeonQuest::DungeonQuest;

  std::vector<std::string> items;  // quest item templates to bring
  std::string progressRewardItem;  // coin template given for each item handed in before the last
  std::vector<int> progressRewards;  // coin amount per entry of items

  Kind kind() const override { return Kind::Collection; }

  // The amount at the item's position in items; the first amount when the item is not listed or
  // has no amount of its own; 0 when there are no amounts at all.
  int GetProgressReward(std::string_view questItem) const;

  // Items handed in so far, counted from the saved progress in whole items.
  int collectedCount() const;

  // What handing in one item gave.
  struct HandIn {
    bool accepted = false;    // false once rewarded, or with no items to collect
    int coins = 0;            // amount of a progressRewardItem coin (items before the last)
    bool completed = false;   // this item completed the quest: rewardItem is given, Finish() ran
  };
  // One quest item handed in: the progress rises by one whole item (count / number of items,
  // exactly 1 at the last, never past it), then the coin reward or, at the last, the reward and
  // Finish().
  HandIn HandInItem(std::string_view questItem);
};

class ResurrectQuest : public DungeonQuest {
 public:
  using DungeonQuest::DungeonQuest;

  Kind kind() const override { return Kind::Resurrect; }

  // False without a save holder. Complete once the progress is at least 1; otherwise, when the
  // current hero's pending transition is a resurrection, the progress becomes 1 and onUpdated is
  // raised (the change is announced like every other).
  bool IsComplete() override;
};

}  // namespace lf

/*
 * Keeps quest progress and rewards in the selected dungeon's save record. Reads and writes go
 * through GetQuestData, which fetches the entry afresh on each call, so the quest objects hold no
 * copy of the state. Writes create a missing entry and then announce the change. Collection quests
 * derive their item count from the progress, and resurrection quests may write it while being
 * asked whether they are complete.
 */
#include "quests/DungeonQuest.h"

#include <algorithm>
#include <cmath>

namespace lf {

Data::Quest* DungeonQuest::GetQuestData(bool autoCreate) const {
  Data* tree = data();
  if (!tree || tree->dungeons.empty()) return nullptr;
  // The slot is checked first because the current dungeon is fetched by it.
  if (tree->selectedSlot < 0 || tree->selectedSlot >= static_cast<int>(tree->dungeons.size())) return nullptr;
  Data::Dungeon& dungeon = tree->dungeon();
  if (Data::Quest* quest = dungeon.GetQuest(name_)) return quest;
  if (!autoCreate) return nullptr;
  return &dungeon.AddQuest(name_);
}

float DungeonQuest::GetProgress() const {
  const Data::Quest* quest = GetQuestData(false);
  return quest ? quest->progress : 0.0f;
}

void DungeonQuest::SetProgress(float value) {
  Data::Quest* quest = GetQuestData(true);
  if (!quest) return;
  quest->progress = value;
  OnUpdated();
}

bool DungeonQuest::IsComplete() { return GetProgress() >= COMPLETE_PROGRESS; }

bool DungeonQuest::IsRewarded() const {
  const Data::Quest* quest = GetQuestData(false);
  return quest && quest->rewarded;
}

void DungeonQuest::Finish() {
  Data::Quest* quest = GetQuestData(true);
  if (!quest) return;
  quest->rewarded = true;
  OnUpdated();
}

int CollectionQuest::GetProgressReward(std::string_view questItem) const {
  if (progressRewards.empty()) return 0;
  auto it = std::find(items.begin(), items.end(), questItem);
  if (it == items.end()) return progressRewards.front();
  std::size_t index = static_cast<std::size_t>(it - items.begin());
  return index < progressRewards.size() ? progressRewards[index] : progressRewards.front();
}

int CollectionQuest::collectedCount() const {
  if (items.empty()) return 0;
  const int total = static_cast<int>(items.size());
  // Progress is stored as count / total; rounding recovers the whole count from the float.
  int count = static_cast<int>(std::lround(GetProgress() * static_cast<float>(total)));
  // SetProgress does not clamp, so a stored 1.5 with three items would count as 5 without this
  // limit.
  return std::clamp(count, 0, total);
}

// With three items the progress goes 1/3, 2/3, 1. The item's name affects only the coins. The last
// item raises onUpdated twice: from SetProgress, while not yet rewarded, and again from Finish.
CollectionQuest::HandIn CollectionQuest::HandInItem(std::string_view questItem) {
  HandIn result;
  if (items.empty() || IsRewarded()) return result;
  const int total = static_cast<int>(items.size());
  const int count = std::min(collectedCount() + 1, total);
  result.accepted = true;
  const float progress = count >= total ? COMPLETE_PROGRESS : static_cast<float>(count) / static_cast<float>(total);
  SetProgress(progress);
  if (count < total) {
    result.coins = GetProgressReward(questItem);
  } else {
    result.completed = true;
    Finish();
  }
  return result;
}

bool ResurrectQuest::IsComplete() {
  Data* tree = data();
  if (!tree) return false;
  // This creates the entry even if the quest turns out incomplete. A non-null result also means
  // the selected slot is valid, which the dungeon() call below relies on.
  Data::Quest* quest = GetQuestData(true);
  if (!quest) return false;
  if (quest->progress >= COMPLETE_PROGRESS) return true;
  Data::Dungeon& dungeon = tree->dungeon();
  if (dungeon.heroIndex < 0 || dungeon.heroIndex >= static_cast<int>(dungeon.heroes.size())) return false;
  const auto& transition = dungeon.hero().location.transition;
  if (transition && transition->resurrect) {
    SetProgress(COMPLETE_PROGRESS);
    return true;
  }
  return false;
}

}  // namespace lf

// When the menu asks the player to rate the game.
#include "game/menu/RateGameController.h"

#include "platform/store/KeyValueStore.h"

namespace lf {

bool RateGameController::completed(const KeyValueStore& store) { return store.GetInt(KEY, 0) > 0; }

void RateGameController::SetCompleted(KeyValueStore& store) {
  store.SetInt(KEY, 1);
  store.Flush();
}

bool RateGameController::CheckCondition(const Data::Dungeon* dungeon) const {
  if (!dungeon || dungeon->heroes.empty()) return false;
  return dungeon->hero().progress.maxDungeonLevel >= dungeonLevel;
}

}  // namespace lf

// The driver of the "Credits" scene.
#include "game/statistics/FinalController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/save/GameResources.h"
#include "core/scenes/Game.h"
#include "game/statistics/PlayerSocialController.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/sound/SoundManager.h"
#include "ui/modal/UIFadeScreen.h"

namespace lf {

// Shows a game's counters and score on the final screen and leads back to the menu. Start sets the
// theme, looks up the screens not already assigned, and takes the statistics once, so the screen
// and the social component get the same score. Both the screen and the social component may be
// absent, and each is then skipped. The screen's button runs BackToMenu, which loads the menu
// through the fade screen, or directly when there is none.
int FinalController::ScoreController::GetScore(int rooms, int kills) const {
  // The products are made in 64 bits so that large counts cannot overflow before the clamp. With
  // the default points, 12 rooms and 40 kills give 60 + 40 = 100. The lower bound matters only
  // when the configured points are negative.
  const std::int64_t score = static_cast<std::int64_t>(std::max(rooms, 0)) * pointsPerRoom +
                             static_cast<std::int64_t>(std::max(kills, 0)) * pointsPerKill;
  return static_cast<int>(std::clamp<std::int64_t>(score, 0, std::numeric_limits<int>::max()));
}

UIFinalScreen::Statistics FinalController::Statistics() const {
  UIFinalScreen::Statistics statistics;
  GameResources* resources = GameResources::Acquire(runtime());
  // Without the game's resources the default statistics are returned, and no score is computed.
  if (!resources) return statistics;
  const Data::Dungeon& dungeon = resources->data.dungeon();
  statistics.time = dungeon.time;
  statistics.kills = dungeon.statistic.kills;
  statistics.chests = dungeon.statistic.chests;
  statistics.rooms = dungeon.statistic.rooms;
  statistics.traps = dungeon.statistic.traps;
  statistics.score = scoreController.GetScore(statistics.rooms, statistics.kills);
  return statistics;
}

void FinalController::Start() {
  if (SoundManager* sound = SoundManager::Find(runtime())) sound->SetBackgroundTheme(finalTheme, true);
  if (!finalScreen) finalScreen = UICanvasController::Find<UIFinalScreen>(runtime());
  if (!fadeScreen) fadeScreen = UICanvasController::Find<UIFadeScreen>(runtime());
  const UIFinalScreen::Statistics statistics = Statistics();
  if (UIFinalScreen* screen = finalScreen.Get()) {
    Track(screen->onButtonClicked.Subscribe([this](UIFinalScreen&) { BackToMenu(); }));
    screen->Show(statistics);
  }
  if (PlayerSocialController* social = PlayerSocialController::Find(runtime())) social->ReportScore(statistics.score);
}

void FinalController::BackToMenu() {
  // The flag is never cleared, so further clicks while the fade runs cannot start a second load.
  if (leaving_) return;
  leaving_ = true;
  if (UIFadeScreen* fade = fadeScreen.Get()) {
    fade->Show([this] { SceneLoader::LoadMenu(runtime()); });
  } else {
    SceneLoader::LoadMenu(runtime());
  }
}

void FinalController::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  // Each field's present value is passed as the fallback, so a key left out of the configuration
  // keeps it.
  finalTheme = f.String("finalTheme", finalTheme);
  scoreController.pointsPerRoom = f.Int("pointsPerRoom", scoreController.pointsPerRoom);
  scoreController.pointsPerKill = f.Int("pointsPerKill", scoreController.pointsPerKill);
}

}  // namespace lf

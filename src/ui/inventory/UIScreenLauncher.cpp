// Opening a screen from the command line.
#include "ui/inventory/UIScreenLauncher.h"

#include "core/scenes/Game.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "presentation/preview/ItemRenderer.h"
#include "ui/hud/UIHudScreen.h"
#include "ui/inventory/SampleInventory.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIStatsPointsScreen.h"
#include "ui/map/UIMapScreen.h"

namespace lf {

namespace {

// Frames after the display's button was pressed in which the player controller may open the screen.
constexpr int SETTLE_FRAMES = 2;

// Opens the requested screen once, from a node that outlives scene loads. Update waits for a
// visible display or for waitForDisplay to run out, then calls Open, which raises the display's
// button event and starts the settleFrames_ countdown. If the screen is still not up when the
// countdown ends, or no display was visible, OpenInventory or OpenStats shows it over sample_,
// which the launcher owns so that it outlasts the call. The map takes a shorter path: it is shown
// if the scene has one and has no sample. done_ stops further work on each path.
template <typename T>
T* ScreenOf(Runtime& runtime, const char* templateName) {
  if (T* found = runtime.FindComponent<T>(true)) return found;
  Node* node = runtime.Instantiate(templateName);
  return node ? node->GetComponent<T>() : nullptr;
}

template <typename T>
bool Up(Runtime& runtime) {
  const T* screen = runtime.FindComponent<T>(true);
  return screen && screen->show();
}

// A screen with no navigation controller to push it only raises its events: show its canvas.
void Reveal(UICanvasController& screen) {
  if (!screen.navigation()) screen.SetShow(true);
}

}  // namespace

bool UIScreenLauncher::Known(std::string_view name) { return name == "inventory" || name == "stats" || name == "map"; }

// The name is stored unchecked, and Open raises the stats event for whatever is neither "map" nor
// "inventory", so pass only names that Known accepts.
UIScreenLauncher* UIScreenLauncher::Start(Runtime& runtime, std::string name) {
  Node* node = runtime.scene().CreateNode("ScreenLauncher");
  runtime.DontDestroyOnLoad(*node);
  UIScreenLauncher* launcher = node->AddComponent<UIScreenLauncher>();
  launcher->screen = std::move(name);
  return launcher;
}

// Defined here because deleting sample_ needs the complete SampleInventory type, which the header
// only declares.
UIScreenLauncher::~UIScreenLauncher() = default;

void UIScreenLauncher::Update(float /*deltaTime*/) {
  if (done_) return;
  Runtime& r = runtime();
  // Unscaled time, so a slowed or stopped time scale does not hold up the wait.
  waited_ += r.time().unscaledDeltaTime;
  const UIHudScreen* hud = r.FindComponent<UIHudScreen>();
  if (settleFrames_ > 0) {
    // With SETTLE_FRAMES at 2, the first Update after the press counts down to 1 and the second to
    // 0; only then is the screen checked.
    if (--settleFrames_ == 0) {
      done_ = true;
      if (screen == "inventory" && !Up<UIInventoryScreen>(r)) OpenInventory();
      if (screen == "stats" && !Up<UIStatsPointsScreen>(r)) OpenStats();
    }
    return;
  }
  if ((hud && hud->show()) || waited_ >= waitForDisplay) Open();
}

void UIScreenLauncher::Open() {
  Runtime& r = runtime();
  UIHudScreen* hud = r.FindComponent<UIHudScreen>();
  if (screen == "map") {
    done_ = true;
    if (UIMapScreen* map = r.FindComponent<UIMapScreen>(true)) {
      map->Show();
    } else {
      Log::Warning("--screen map: the scene has no map screen");
    }
    return;
  }
  if (hud && hud->show()) {
    // The player's own path: the controller opens it with the hero's backpack or points.
    (screen == "inventory" ? hud->onInventoryPressed : hud->onStatsPointsPressed).Raise();
    settleFrames_ = SETTLE_FRAMES;
    return;
  }
  done_ = true;
  if (screen == "inventory") OpenInventory();
  if (screen == "stats") OpenStats();
}

bool UIScreenLauncher::OpenInventory() {
  Runtime& r = runtime();
  UIInventoryScreen* inventory = ScreenOf<UIInventoryScreen>(r, "UIInventoryScreen");
  if (!inventory) return false;
  Log::Info("--screen inventory: the hero's backpack did not open; showing a sample backpack");
  const WorldItems* items = WorldItems::Find(r);
  sample_ = std::make_unique<SampleInventory>(r, items ? items->catalogue() : nullptr, ItemRenderer::Find(r));
  Game::SetPause(r, true);
  // The pause is lifted by the closed callback, which holds the runtime by reference.
  inventory->Show(*sample_, [&r] { Game::SetPause(r, false); });
  Reveal(*inventory);
  return true;
}

bool UIScreenLauncher::OpenStats() {
  Runtime& r = runtime();
  UIStatsPointsScreen* stats = ScreenOf<UIStatsPointsScreen>(r, "UIStatsPointsScreen");
  if (!stats) return false;
  Log::Info("--screen stats: the hero's points did not open; showing sample points");
  // An existing sample is kept; a new one gets no catalogue or renderer, since only its points are
  // shown here.
  if (!sample_) sample_ = std::make_unique<SampleInventory>(r, nullptr, nullptr);
  Game::SetPause(r, true);
  stats->Show(*sample_, [&r] { Game::SetPause(r, false); });
  Reveal(*stats);
  return true;
}

}  // namespace lf

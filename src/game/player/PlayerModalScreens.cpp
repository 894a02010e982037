// The scene's rest and cutscene screens behind the player controller's screens seam.
#include "game/player/PlayerModalScreens.h"

#include <utility>

#include "hero/controller/HeroController.h"
#include "hero/inventory/DataProviders.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "ui/dialog/UIDialogScreen.h"
#include "ui/inventory/UIInventoryScreen.h"
#include "ui/inventory/UIStatsPointsScreen.h"
#include "ui/modal/UICutsceneScreen.h"
#include "ui/modal/UIRestScreen.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {

// Opens the scene's modal screens on behalf of the player controller, as the runtime's
// PlayerScreens service. A Show method finds its screen, answers false when there is none, and
// otherwise hands the screen a callback that raises onScreenClosed once it is gone. Inventory and
// stat points also raise onPausingScreen around their time on screen. The cutscene has no such
// callback: it stays until CloseCutscene and raises nothing here. The callbacks hold this
// component weakly, so a screen may close after it is destroyed.
void PlayerModalScreens::Awake() { runtime().SetService<PlayerScreens>(this); }

void PlayerModalScreens::OnDestroy() {
  // A service installed later by another component is left in place.
  if (runtime().Service<PlayerScreens>() == this) runtime().SetService<PlayerScreens>(nullptr);
}

void PlayerModalScreens::FindScreens() {
  // The scene is searched once, and screens set beforehand are kept. Trade and repair are not
  // looked up here but by FindOrMake.
  if (found_) return;
  found_ = true;
  if (!restScreen) restScreen = runtime().FindComponent<UIRestScreen>(true);
  if (!cutsceneScreen) cutsceneScreen = runtime().FindComponent<UICutsceneScreen>(true);
  if (!inventoryScreen) inventoryScreen = runtime().FindComponent<UIInventoryScreen>(true);
  if (!statsPointsScreen) statsPointsScreen = runtime().FindComponent<UIStatsPointsScreen>(true);
  if (!dialogScreen) dialogScreen = runtime().FindComponent<UIDialogScreen>(true);
}

bool PlayerModalScreens::ShowDialog(HeroController& hero, Node& partner) {
  FindScreens();
  UIDialogScreen* dialog = dialogScreen.Get();
  if (!dialog) return false;
  Weak<PlayerModalScreens> self(this);
  // The dialog's own answer is returned, so false can also mean that the screen is there but did
  // not open.
  return dialog->Open(hero.node(), partner, [self] {
    if (PlayerModalScreens* screens = self.Get()) screens->onScreenClosed.Raise();
  });
}

void PlayerModalScreens::PausingScreenClosed() {
  // The pause is lifted before the closing is announced, so listeners of onScreenClosed run after
  // the game has been told to go on.
  onPausingScreen.Raise(false);
  onScreenClosed.Raise();
}

bool PlayerModalScreens::ShowInventory(InventoryDataProvider& inventory) {
  FindScreens();
  UIInventoryScreen* screen = inventoryScreen.Get();
  if (!screen) return false;
  // Raised only once a screen is certain, because the matching false comes from that screen's
  // closing callback; raised earlier, a scene without the screen would stay paused.
  onPausingScreen.Raise(true);
  Weak<PlayerModalScreens> self(this);
  screen->Show(inventory, [self] {
    if (PlayerModalScreens* screens = self.Get()) screens->PausingScreenClosed();
  });
  return true;
}

bool PlayerModalScreens::ShowStatsPoints(StatsDataProvider& stats) {
  FindScreens();
  UIStatsPointsScreen* screen = statsPointsScreen.Get();
  if (!screen) return false;
  // Paired with the false in PausingScreenClosed, as for the inventory.
  onPausingScreen.Raise(true);
  Weak<PlayerModalScreens> self(this);
  screen->Show(stats, [self] {
    if (PlayerModalScreens* screens = self.Get()) screens->PausingScreenClosed();
  });
  return true;
}

namespace {

// The scene's screen of type T, else one made from its template (nullptr without either).
template <typename T>
T* FindOrMake(Runtime& runtime, Weak<T>& screen, const char* templateName) {
  // The result is kept in the caller's Weak, so later calls reuse the screen. If it is empty
  // again, the search and the template are tried anew.
  if (!screen) screen = runtime.FindComponent<T>(true);
  if (!screen) {
    Node* made = runtime.Instantiate(templateName);
    screen = made ? made->GetComponent<T>() : nullptr;
  }
  return screen.Get();
}

}  // namespace

bool PlayerModalScreens::ShowTrade(TradeDataProvider& inventory, Node& trader) {
  auto* stock = trader.GetComponent<TradeDataProvider>();
  // The trader's stock is checked first, so a node without one gets false and no screen is made
  // for it.
  UITradeScreen* screen = stock ? FindOrMake(runtime(), tradeScreen, "UITradeScreen") : nullptr;
  if (!screen) return false;
  Weak<PlayerModalScreens> self(this);
  screen->Show(inventory, *stock, trader, [self] {
    if (PlayerModalScreens* screens = self.Get()) screens->onScreenClosed.Raise();
  });
  return true;
}

bool PlayerModalScreens::ShowRepair(RepairDataProvider& inventory) {
  UIRepairScreen* screen = FindOrMake(runtime(), repairScreen, "UIRepairScreen");
  if (!screen) return false;
  Weak<PlayerModalScreens> self(this);
  screen->Show(inventory, [self] {
    if (PlayerModalScreens* screens = self.Get()) screens->onScreenClosed.Raise();
  });
  return true;
}

bool PlayerModalScreens::ShowRest(std::function<void()> rested) {
  FindScreens();
  UIRestScreen* rest = restScreen.Get();
  if (!rest) return false;
  Weak<PlayerModalScreens> self(this);
  // The order matters: the rest takes effect first, then the screen is closed here, then the
  // closing is announced. The component is looked up after rested has run, since that call may
  // have destroyed it.
  rest->Show([self, rested = std::move(rested)] {
    // An empty std::function throws when called, so resting without an action must be let through
    // here.
    if (rested) rested();
    PlayerModalScreens* screens = self.Get();
    if (!screens) return;
    if (UIRestScreen* screen = screens->restScreen.Get()) screen->Close();
    screens->onScreenClosed.Raise();
  });
  return true;
}

bool PlayerModalScreens::ShowCutscene(const std::string& title) {
  FindScreens();
  UICutsceneScreen* cutscene = cutsceneScreen.Get();
  if (!cutscene) return false;
  cutscene->Show(title);
  return true;
}

void PlayerModalScreens::CloseCutscene() {
  // Does not search the scene: a cutscene shown through ShowCutscene has already been found. The
  // show() check keeps a screen that is not up from being closed again.
  if (UICutsceneScreen* cutscene = cutsceneScreen.Get(); cutscene && cutscene->show()) cutscene->Close();
}

}  // namespace lf

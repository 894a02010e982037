// The in-game screens of the scene joined to the player controller: installed as the runtime's
// PlayerScreens service, it opens the scene's inventory, stat-points, dialog and rest screens and
// the cutscene letterbox when the hero asks for them and tells the controller when they are gone. Screens the scene does not hold stay off
// (their Show answers false), so a later screen only has to be added here.
#pragma once

#include <functional>
#include <string>

#include "game/player/PlayerScreens.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class UICutsceneScreen;
class UIDialogScreen;
class UIInventoryScreen;
class UIRestScreen;
class UIRepairScreen;
class UIStatsPointsScreen;
class UITradeScreen;

class PlayerModalScreens : public Component, public PlayerScreens {
 public:
  Weak<UIRestScreen> restScreen;          // the scene's when not set
  Weak<UICutsceneScreen> cutsceneScreen;  // the scene's when not set
  Weak<UIInventoryScreen> inventoryScreen;  // the scene's when not set
  Weak<UIStatsPointsScreen> statsPointsScreen;
  Weak<UIDialogScreen> dialogScreen;
  Weak<UITradeScreen> tradeScreen;    // the scene's, else made from "UITradeScreen"
  Weak<UIRepairScreen> repairScreen;  // the scene's, else made from "UIRepairScreen"

  // The partner's conversation, paged line by line; the screen closes itself when it ends.
  bool ShowDialog(HeroController& hero, Node& partner) override;
  // The inventory and stat-points screens pause the game while they are up.
  bool ShowInventory(InventoryDataProvider& inventory) override;
  bool ShowStatsPoints(StatsDataProvider& stats) override;
  // The trade screen over the hero's backpack and the trader's stock (the trader's node holds its
  // TradeDataProvider), and the repair screen over the hero's inventory. A scene without them gets
  // them from their templates on first use (the trader may be called into any scene).
  bool ShowTrade(TradeDataProvider& inventory, Node& trader) override;
  bool ShowRepair(RepairDataProvider& inventory) override;
  bool ShowRest(std::function<void()> rested) override;
  bool ShowCutscene(const std::string& title) override;
  void CloseCutscene() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindScreens();
  // A pausing screen is gone: the game goes on and the display comes back.
  void PausingScreenClosed();
  bool found_ = false;
};

}  // namespace lf

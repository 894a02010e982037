// The in-game screens other than pause and defeat (inventory, stat points, trade, repair, dialog,
// rest, cutscene), as the player controller opens them. Those screens are built later: they
// install one PlayerScreens as the runtime's service. Each Show answers false when its screen does
// not exist, which switches its feature off (the hero is still stopped).
#pragma once

#include <functional>
#include <string>

#include "platform/events/Event.h"

namespace lf {

class HeroController;
class InventoryDataProvider;
class Node;
class RepairDataProvider;
class StatsDataProvider;
class TradeDataProvider;

class PlayerScreens {
 public:
  virtual ~PlayerScreens() = default;

  // A screen that pauses the game (inventory, stat points) appeared (true) or disappeared (false).
  Event<bool> onPausingScreen;
  // A screen that covered the display closed: the display appears again.
  Event<> onScreenClosed;

  virtual bool ShowInventory(InventoryDataProvider& /*inventory*/) { return false; }
  virtual bool ShowStatsPoints(StatsDataProvider& /*stats*/) { return false; }
  virtual bool ShowTrade(TradeDataProvider& /*inventory*/, Node& /*trader*/) { return false; }
  virtual bool ShowRepair(RepairDataProvider& /*inventory*/) { return false; }
  // True when the partner's dialog starts for this hero; the screen closes itself when it ends.
  virtual bool ShowDialog(HeroController& /*hero*/, Node& /*partner*/) { return false; }
  // `rested` runs once when the rest is over; the screen then closes itself.
  virtual bool ShowRest(std::function<void()> /*rested*/) { return false; }
  // A letterbox with a title; closed by CloseCutscene.
  virtual bool ShowCutscene(const std::string& /*title*/) { return false; }
  virtual void CloseCutscene() {}
};

}  // namespace lf

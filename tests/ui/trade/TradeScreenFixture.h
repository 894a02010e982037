// The shipped trade and repair screen templates on the headless game runtime, over a navigation
// controller whose bottom screen stands in for the display, dealing between the real hero
// inventory and a trader's stock over the small test catalogue.
#pragma once

#include <gtest/gtest.h>

#include "support/ScreenTestRuntime.h"
#include "trade/TradeFixture.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeScreen.h"

namespace lf::test {

class TradeScreenFixture : public ScreenTestRuntime {
 protected:
  // language: 0 English, 1 Russian.
  void Build(int language = 0) {
    BuildStack(language);
    trade = Make<UITradeScreen>("UITradeScreen");
    repair = Make<UIRepairScreen>("UIRepairScreen");
    ASSERT_NE(trade, nullptr);
    ASSERT_NE(repair, nullptr);
    trade->SetResources(&world.resources);
    repair->SetResources(&world.resources);
    game.Run(1);
  }

  void ShowTrade() {
    trade->Show(world.inventory, world.stock, [this] { ++closedCount; });
    Run(0.3f);  // touches pass through while the screen fades in
  }
  void ShowRepair() {
    repair->Show(world.inventory, [this] { ++closedCount; });
    Run(0.3f);
  }

  TradeWorld world;
  UITradeScreen* trade = nullptr;
  UIRepairScreen* repair = nullptr;
  int closedCount = 0;
};

}  // namespace lf::test

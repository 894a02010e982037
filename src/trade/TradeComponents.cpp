// The trade components' names, as templates and scenes write them.
#include "trade/TradeComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "trade/RepairController.h"
#include "trade/TraderController.h"
#include "ui/trade/UIRepairScreen.h"
#include "ui/trade/UITradeItemPreviewView.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {

// Ties each name to the class built for it. The strings are what content files write, so renaming
// a class must leave its string alone, or existing templates and scenes no longer find the
// component.
void RegisterTradeComponents(ComponentRegistry& registry) {
  registry.Register<TraderController>("TraderController");
  registry.Register<RepairController>("RepairController");
  registry.Register<UITradeScreen>("UITradeScreen");
  registry.Register<UIRepairScreen>("UIRepairScreen");
  registry.Register<UITradeItemPreviewView>("UITradeItemPreviewView");
}

}  // namespace lf

// Registration of the trader, the repairer and their screens.
#pragma once

namespace lf {

class ComponentRegistry;

// "TraderController", "RepairController", "UITradeScreen", "UIRepairScreen",
// "UITradeItemPreviewView".
void RegisterTradeComponents(ComponentRegistry& registry);

}  // namespace lf

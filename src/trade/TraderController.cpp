// The trader.
#include "trade/TraderController.h"

#include "core/localization/Localizator.h"
#include "hero/controller/HeroController.h"
#include "items/catalogue/ItemsResources.h"
#include "loot/world/WorldItems.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "presentation/preview/ItemRenderer.h"
#include "trade/TraderConfig.h"
#include "ui/trade/UITradeScreen.h"

namespace lf {

// Loads the tables and builds the stock the trade screen reads. Either can fail on its own: the
// failure is logged, serviceAvailable stays false, and the base class then refuses to start a
// talk.
void TraderController::Awake() {
  ServiceCitizenController::Awake();
  Runtime& r = runtime();
  JsonErrors errors;
  config_ = r.resources().Load<TraderConfig>(config, errors);
  if (!config_) Log::Error("TraderController " + node().name() + ": " + errors.First() + "; the trader does not trade");
  const WorldItems* items = WorldItems::Find(r);
  const ItemsResources* catalogue = items ? items->catalogue() : nullptr;
  if (!catalogue) {
    Log::Error("TraderController " + node().name() + ": no item catalogue; the trader does not trade");
    return;
  }
  Runtime* runtime = &r;
  // The lookup is kept in the stock beyond this call, so it captures a pointer to the runtime by
  // value.
  stock_ = std::make_unique<TraderStock>(
      *catalogue, [runtime](std::string_view tag) { return Localizator::GetTextByTag(*runtime, tag); },
      ItemRenderer::Find(r));
}

void TraderController::StartService(HeroController& hero) {
  // Needed although interactable tests the same thing, because Serve can be called directly,
  // without a talk.
  if (!serviceAvailable()) return;
  const int deepest = hero.data() ? hero.data()->progress.maxDungeonLevel : 0;
  // The new stock is in place before the trade request is raised, so a screen opened by it never
  // shows the previous one. A hero without data is offered the stock for floor 0.
  stock_->SetInventory(config_->GetInventory(deepest, stock_->resources().config()));
  hero.Trade(node());
}

bool TraderController::serviceScreenOpen() const {
  const UITradeScreen* screen = UICanvasController::Find<UITradeScreen>(runtime());
  // Converts to the provider base first, so that the comparison uses the same kind of pointer as
  // the screen's two sides. The trader may be on either side, and a screen open for another trader
  // does not count.
  const TradeDataProvider* self = this;
  return screen && screen->show() && (screen->seller() == self || screen->buyer() == self);
}

// This and the calls below answer as an empty trader that accepts nothing while there is no stock
// object.
int TraderController::GetItemsCount() const { return stock_ ? stock_->GetItemsCount() : 0; }

std::optional<ItemInfo> TraderController::GetItemInfo(int itemIndex, TextureHandle texture) {
  return stock_ ? stock_->GetItemInfo(itemIndex, texture) : std::nullopt;
}

bool TraderController::CheckMoney(int amount) const { return stock_ && stock_->CheckMoney(amount); }

bool TraderController::BuyItem(const ItemInfo& item) { return stock_ && stock_->BuyItem(item); }

bool TraderController::SellItem(const ItemInfo& item) { return stock_ && stock_->SellItem(item); }

void TraderController::Configure(const ComponentConfig& componentConfig) {
  ServiceCitizenController::Configure(componentConfig);
  // An absent field keeps the current path. Awake reads the path once, so a later change does not
  // reload the tables.
  config = componentConfig.fields().String("config", config);
}

}  // namespace lf

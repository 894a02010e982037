// The trader: a townsperson whose talk ends in trading. Its stock is rebuilt from the stock tables
// each time trading starts, for the hero's deepest floor, so it always fits the hero and never
// shrinks; the trade screen reads it through TradeDataProvider (see TraderStock).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hero/inventory/DataProviders.h"
#include "trade/ServiceCitizenController.h"
#include "trade/TraderStock.h"

namespace lf {

class TraderConfig;

class TraderController : public ServiceCitizenController, public TradeDataProvider {
 public:
  // Resource path of the stock tables.
  std::string config = "items/Trader";

  // The tables and the catalogue were found.
  bool serviceAvailable() const override { return stock_ && config_; }
  // Builds the stock for the hero's deepest floor and raises the hero's trade request.
  void StartService(HeroController& hero) override;
  // The trade screen is up with this trader's stock.
  bool serviceScreenOpen() const override;

  // TradeDataProvider, over the current stock (empty before the first trade).
  int GetItemsCount() const override;
  int GetCoins() const override { return 0; }
  std::optional<ItemInfo> GetItemInfo(int itemIndex, TextureHandle texture) override;
  bool CheckMoney(int amount) const override;
  bool BuyItem(const ItemInfo& item) override;
  bool SellItem(const ItemInfo& item) override;

  const TraderStock* stock() const { return stock_.get(); }

  // "config" (a resource path), and the citizen's fields.
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const TraderConfig> config_;
  std::unique_ptr<TraderStock> stock_;
};

}  // namespace lf

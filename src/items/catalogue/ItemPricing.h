// Prices of an item the hero carries: what the trader pays and what a repair costs.
#pragma once

#include "items/catalogue/ItemsConfig.h"

namespace lf {

// Equipment: ceil(the quality's price factor x list price); any other item: ceil(list price x 0.5).
int HeroSellPrice(const ItemsConfig& catalogue, const ItemConfig& item, ItemQuality quality);
// ceil(wear x price): 0 for a whole item.
int RepairPrice(float condition, int price);

}  // namespace lf

#include "items/catalogue/ItemPricing.h"

#include <cmath>
#include <limits>

namespace lf {
namespace {

int CeilToInt(double value) {
  if (!std::isfinite(value) || value <= 0.0) return 0;
  const double up = std::ceil(value);
  return up >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(up);
}

}  // namespace

int HeroSellPrice(const ItemsConfig& catalogue, const ItemConfig& item, ItemQuality quality) {
  if (item.isEquipment()) {
    // The factor is a float32 of the catalogue: multiply in float as the quality table defines it.
    const float factor = catalogue.GetQualityConfig(quality).priceMultiplier;
    return CeilToInt(static_cast<double>(factor * static_cast<float>(item.price)));
  }
  return CeilToInt(static_cast<double>(item.price) * 0.5);
}

int RepairPrice(float condition, int price) {
  if (!(condition > 0.0f)) return 0;
  return CeilToInt(static_cast<double>(condition * static_cast<float>(price)));
}

}  // namespace lf

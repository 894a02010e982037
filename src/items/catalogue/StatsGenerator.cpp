#include <cstddef>

#include "items/catalogue/ItemConfig.h"
#include "platform/random/Random.h"

namespace lf {

bool StatsGenerator::Generate(Random& random, ItemQuality minQuality, Data::Stats& stats) const {
  const int q0 = static_cast<int>(minQuality);
  if (q0 < 0 || weights.empty()) return false;
  // 1. One integer in [0, sum of the weights from q0).
  int sum = 0;
  for (std::size_t q = static_cast<std::size_t>(q0); q < weights.size(); ++q) sum += weights[q];
  int r = random.Range(0, sum);
  // 2. Walk the qualities from q0 upward; passing the end generates nothing.
  int quality = -1;
  for (std::size_t q = static_cast<std::size_t>(q0); q < weights.size(); ++q) {
    if (r < weights[q]) {
      quality = static_cast<int>(q);
      break;
    }
    r -= weights[q];
  }
  if (quality < 0) return false;
  // 3. Quality 0 never carries stats.
  const int total = quality * points;
  if (total < 1) return false;
  // 4. The attributes that may receive points.
  const int mask = (strength ? 1 : 0) | (dexterity ? 2 : 0) | (vitality ? 4 : 0);
  if (mask == 0) return false;
  // 5. Every non-empty subset of the mask, ascending, one drawn uniformly.
  int subsets[7];
  int subsetCount = 0;
  for (int s = 1; s <= 7; ++s) {
    if ((s & mask) == s) subsets[subsetCount++] = s;
  }
  const int subset = subsets[random.Range(0, subsetCount)];
  // 6. Each point goes to the attribute that a float in [0, n] lands on, walking strength,
  // dexterity, vitality.
  const int n = ((subset & 1) ? 1 : 0) + ((subset & 2) ? 1 : 0) + ((subset & 4) ? 1 : 0);
  int counts[3] = {0, 0, 0};
  for (int point = 0; point < total; ++point) {
    float x = random.Range(0.0f, static_cast<float>(n));
    int last = -1;
    bool given = false;
    for (int attribute = 0; attribute < 3; ++attribute) {
      if ((subset & (1 << attribute)) == 0) continue;
      last = attribute;
      if (x <= 1.0f) {
        ++counts[attribute];
        given = true;
        break;
      }
      x -= 1.0f;
    }
    // x can only pass the last attribute by rounding; that point goes to the last one.
    if (!given && last >= 0) ++counts[last];
  }
  stats = {counts[0], counts[1], counts[2]};
  return true;
}

std::string StatsGenerator::Generate(Random& random, ItemQuality minQuality) const {
  Data::Stats stats;
  return Generate(random, minQuality, stats) ? stats.Save() : std::string();
}

}  // namespace lf

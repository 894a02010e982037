// What the stats screen reads and changes: the points left to spend and each attribute's value.
#pragma once

#include <span>

namespace lf {

class StatsDataProvider {
 public:
  virtual ~StatsDataProvider() = default;

  // Points the player may still spend (never negative).
  virtual int GetAvailablePoints() const = 0;
  // Index 0, 1, 2: the base plus spent and bonus points of strength, dexterity, vitality (no
  // equipment); false and `points` untouched for any other index.
  virtual bool GetStatsInfo(int index, int& points) const = 0;
  // Spends the points the player chose per attribute.
  virtual void UpdateBaseStats(std::span<const int> points) = 0;
};

}  // namespace lf

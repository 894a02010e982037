// The hero's attribute arithmetic: totals from the fixed base, spent points, elixir bonuses and worn
// equipment, every combat value derived from them, level and points from the experience table.
#pragma once

#include <span>

#include "core/data/Data.h"
#include "hero/stats/HeroProgressSystem.h"
#include "hero/stats/StatsDataProvider.h"

namespace lf {

class ItemsConfig;

class HeroStatsController : public StatsDataProvider {
 public:
  static constexpr Data::Stats BASE_STATS{10, 10, 10};

  HeroStatsController() = default;
  // `hero` is the save record; `catalogue` gives the numbers of worn items; `progress` the table.
  // All three must outlive the controller. Equipment stats start at (0, 0, 0).
  void Init(Data::Hero& hero, const ItemsConfig& catalogue, const HeroProgressSystem& progress);
  bool initialized() const { return hero_ != nullptr; }

  Data::Stats basicStats;  // not used by the game's logic

  // BASE_STATS + the record's stats (spent + bonus) + equipment stats.
  Data::Stats totals() const;
  int strength() const { return totals().strength; }
  int dexterity() const { return totals().dexterity; }
  int vitality() const { return totals().vitality; }

  // strength + the damage of the worn weapon (0 with none).
  float damage() const;
  float crit() const;        // dexterity / 200
  float critDamage() const;  // strength / 100 + 1.4
  float dodge() const;       // dexterity / 300
  // vitality / 3 + the armour of every worn armour piece (shields do not count).
  float armor() const;
  float health() const;      // 50 + 5 * vitality
  int level() const;         // GetLevelIndex(exp) + 1
  int expLeft() const;

  // Every derived value at once (one pass over the worn items).
  struct Derived {
    Data::Stats totals;
    float damage = 0.0f, crit = 0.0f, critDamage = 0.0f, dodge = 0.0f, armor = 0.0f, health = 0.0f;
    int level = 0, expLeft = 0, availablePoints = 0;
  };
  Derived Compute() const;

  const Data::Stats& equipmentsStats() const { return equipmentsStats_; }
  void AddStats(const Data::Stats& stats) { equipmentsStats_ = equipmentsStats_ + stats; }
  void RemoveStats(const Data::Stats& stats) { equipmentsStats_ = equipmentsStats_ - stats; }
  // Equipment stats = the sum over the worn items' data (for a hero loaded from a save).
  void RecomputeEquipmentStats();

  // StatsDataProvider. Available points = the level's points minus the spent ones, never below 0.
  int GetAvailablePoints() const override;
  bool GetStatsInfo(int index, int& points) const override;
  // Adds the points to the spent ones; negative entries count as 0 and a request above the
  // available points is cut down, attribute by attribute in order, to what is available.
  void UpdateBaseStats(std::span<const int> points) override;

  // Spent points back to (0, 0, 0) (oblivion elixir); bonus and equipment stats stay.
  void ResetBaseStats();
  // Adds to the permanent bonuses (stats elixir).
  void UpdateBonusStats(const Data::Stats& value);

  Data::Hero& hero() const { return *hero_; }
  const HeroProgressSystem& progress() const { return *progress_; }

 private:
  Data::Hero* hero_ = nullptr;
  const ItemsConfig* catalogue_ = nullptr;
  const HeroProgressSystem* progress_ = nullptr;
  Data::Stats equipmentsStats_;
};

}  // namespace lf

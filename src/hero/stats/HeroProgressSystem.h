// The experience table: the experience at which each level is left behind and the total attribute
// points a hero of that level has. Read from content/items/HeroProgress.json:
//   {"elements": [{"exp": 100, "pts": 3}, {"exp": 250, "pts": 6}]}
#pragma once

#include <string>
#include <vector>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

struct HeroProgressSystem {
  static constexpr const char* PATH = "items/HeroProgress";

  struct Level {
    int exp = 0;  // experience at which this level is left behind
    int pts = 0;  // total attribute points of a hero at this level (cumulative)

    bool operator==(const Level&) const = default;
  };

  std::vector<Level> levels;  // ascending `exp`

  // The first entry whose exp is above `exp`; else the last; (0, 0) for an empty table.
  Level GetLevel(int exp) const;
  // Position of the first entry equal to GetLevel(exp); -1 for an empty table.
  int GetLevelIndex(int exp) const;
  int GetStatsPoints(int exp) const { return GetLevel(exp).pts; }
  // max(GetLevel(exp).exp - exp, 0).
  int GetExpLeft(int exp) const;
  // (0, 0) below index 1; the last entry beyond the end; else the entry at `index`.
  Level GetLevelByIndex(int index) const;
  // Adds `exp` to the hero's experience; `level` = the new level; true when a level was gained.
  bool CheckNewLevel(Data::Hero& hero, int exp, Level& level) const;

  // The JSON form {"elements": [{"exp", "pts"}]}.
  std::string Save() const;
  // Errors name the file and element; an entry whose exp is not above the previous one is an error.
  static HeroProgressSystem Read(const JsonReader& reader);
};

}  // namespace lf

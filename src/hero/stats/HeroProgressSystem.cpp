/*
 * Finds a hero's level by scanning the ascending table for the first threshold above the given
 * experience. The index, the points and the experience left all derive from that one lookup, so
 * they agree with each other. CheckNewLevel also changes the hero record, while Read and Save
 * convert the table from and to JSON.
 */
#include "hero/stats/HeroProgressSystem.h"

#include <algorithm>
#include <limits>

#include "platform/json/Json.h"

namespace lf {

HeroProgressSystem::Level HeroProgressSystem::GetLevel(int exp) const {
  // The comparison is strict, so reaching a threshold leaves that level: with entries 100 and 250,
  // experience 99 gives the first entry and 100 the second. The scan relies on ascending order.
  for (const Level& level : levels) {
    if (level.exp > exp) return level;
  }
  return levels.empty() ? Level{} : levels.back();
}

int HeroProgressSystem::GetLevelIndex(int exp) const {
  if (levels.empty()) return -1;
  const Level level = GetLevel(exp);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] == level) return static_cast<int>(i);
  }
  return -1;
}

int HeroProgressSystem::GetExpLeft(int exp) const {
  // Widened before subtracting, because a large threshold minus a negative experience could
  // overflow int. Past the last threshold the difference is negative and becomes 0.
  const long long left = static_cast<long long>(GetLevel(exp).exp) - exp;
  return left > 0 ? static_cast<int>(left) : 0;
}

HeroProgressSystem::Level HeroProgressSystem::GetLevelByIndex(int index) const {
  if (index < 1 || levels.empty()) return {};
  if (static_cast<std::size_t>(index) >= levels.size()) return levels.back();
  return levels[static_cast<std::size_t>(index)];
}

bool HeroProgressSystem::CheckNewLevel(Data::Hero& hero, int exp, Level& level) const {
  // Must be read before hero.exp changes, or the comparison at the end would never see a gain. One
  // award that crosses several levels still returns a single true.
  const Level old = GetLevel(hero.exp);
  // Experience saturates instead of wrapping round on a huge award.
  const long long total = static_cast<long long>(hero.exp) + exp;
  hero.exp = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
  level = GetLevel(hero.exp);
  return level.exp > old.exp;
}

std::string HeroProgressSystem::Save() const {
  Json elements = Json::array();
  for (const Level& level : levels) elements.push_back(Json{{"exp", level.exp}, {"pts", level.pts}});
  return json::Dump(Json{{"elements", elements}});
}

HeroProgressSystem HeroProgressSystem::Read(const JsonReader& reader) {
  HeroProgressSystem progress;
  reader.Array(
      "elements",
      [&](const JsonReader& entry, std::size_t index) {
        Level level{entry.Int("exp", 0, Presence::Required), entry.Int("pts", 0, Presence::Required)};
        // The index test keeps back() from being called on the empty vector for the first entry.
        if (index > 0 && level.exp <= progress.levels.back().exp) {
          entry.FieldError("exp", "must be above the previous level's " + std::to_string(progress.levels.back().exp));
        }
        if (level.pts < 0) entry.FieldError("pts", "must not be negative");
        progress.levels.push_back(level);
      },
      Presence::Required);
  return progress;
}

}  // namespace lf

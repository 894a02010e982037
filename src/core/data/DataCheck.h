// The checks across fields that make a stored tree playable, run by Data::Load after every field
// was read: which slot is played, equipment records, where the hero and the town portal lead, the
// rooms of each generated floor. docs/save-format.md lists what is repaired and what is refused.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Data.h"

namespace lf {

struct DataCheck {
  // The largest floor grid the generator draws: a room's cell lies in 0..MAX_GRID_SIZE - 1.
  static constexpr int MAX_GRID_SIZE = 64;
  // Farther from the origin than this (in metres) no room or town spot lies: such a position is absurd.
  static constexpr float MAX_POSITION = 100000.0f;

  // Repairs what is obvious and loses nothing (one note per repair in `repairs`, "path: what was
  // done"); returns the one line that refuses the tree when a fault has no such repair.
  static std::optional<std::string> Run(Data& data, std::vector<std::string>& repairs);

  static bool IsAbsurd(const glm::vec3& position) {
    return !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
           std::fabs(position.x) > MAX_POSITION || std::fabs(position.y) > MAX_POSITION ||
           std::fabs(position.z) > MAX_POSITION;
  }
};

// Calls each(path, value, fallback) for every float field of the tree (Data or const Data), in the
// document's order; `path()` spells out the field's path (only when asked: most saves need none) and
// `fallback` is the field's value in a new record.
template <typename Tree, typename Each>
void ForEachFloat(Tree& data, Each each) {
  using Path = std::function<std::string()>;
  auto field = [&](const Path& parent, const char* name, auto& value, float fallback) {
    each([&] { return parent() + name; }, value, fallback);
  };
  auto vector = [&](const Path& parent, auto& v) {
    field(parent, ".x", v.x, 0.0f);
    field(parent, ".y", v.y, 0.0f);
    field(parent, ".z", v.z, 0.0f);
  };
  for (std::size_t d = 0; d < data.dungeons.size(); ++d) {
    auto& dungeon = data.dungeons[d];
    const Path at = [d] { return "dungeons[" + std::to_string(d) + "]"; };
    vector([&] { return at() + ".town.portal.position"; }, dungeon.town.portal.position);
    for (std::size_t h = 0; h < dungeon.heroes.size(); ++h) {
      auto& hero = dungeon.heroes[h];
      const Path heroPath = [&, h] { return at() + ".heroes[" + std::to_string(h) + "]"; };
      field(heroPath, ".injury", hero.injury, 0.0f);
      field(heroPath, ".energy", hero.energy, 0.0f);
      vector([&] { return heroPath() + ".location.position"; }, hero.location.position);
      const Path rotation = [&] { return heroPath() + ".location.rotation"; };
      vector(rotation, hero.location.rotation);
      field(rotation, ".w", hero.location.rotation.w, 1.0f);
      for (std::size_t i = 0; i < hero.inventory.items.size(); ++i) {
        if (auto& cell = hero.inventory.items[i]) {
          field([&, i] { return heroPath() + ".inventory.items[" + std::to_string(i) + "]"; }, ".condition",
                cell->condition, 0.0f);
        }
      }
    }
    for (std::size_t q = 0; q < dungeon.quests.size(); ++q) {
      field([&, q] { return at() + ".quests[" + std::to_string(q) + "]"; }, ".progress", dungeon.quests[q].progress,
            0.0f);
    }
    field(at, ".time", dungeon.time, 0.0f);
  }
}

}  // namespace lf

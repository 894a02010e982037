// The broad phase of PhysicsWorld: items' world bounds bucketed by the horizontal grid cells
// they cover, so a query looks only at the items in its own cells.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace lf {

class UniformGrid {
 public:
  // Items covering more than this many cells (a floor, a long wall) are kept in one list that
  // every query scans, rather than in every cell they cover.
  static constexpr int MAX_CELLS_PER_ITEM = 64;

  explicit UniformGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

  // Items are small integers chosen by the caller (PhysicsWorld uses its slot indices).
  void Insert(std::uint32_t item, const Aabb& bounds);
  void Update(std::uint32_t item, const Aabb& bounds);
  void Remove(std::uint32_t item);

  // Calls visit(item) once for each item sharing a cell with the bounds: every item whose bounds
  // overlap them, and maybe others. Stops early when visit returns true; returns whether it did.
  template <typename Visit>
  bool ForEachNear(const Aabb& bounds, Visit&& visit) const;

 private:
  struct CellRange {
    int x0 = 0;
    int z0 = 0;
    int x1 = -1;
    int z1 = -1;
    long long Count() const { return (long long)(x1 - x0 + 1) * (z1 - z0 + 1); }
  };

  struct Entry {
    CellRange range;
    bool large = false;
    bool present = false;
  };

  static std::uint64_t Key(int x, int z) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
  }
  CellRange RangeOf(const Aabb& bounds) const;
  void Link(std::uint32_t item);
  void Unlink(std::uint32_t item);

  float cellSize_;
  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> large_;
};

template <typename Visit>
bool UniformGrid::ForEachNear(const Aabb& bounds, Visit&& visit) const {
  for (const std::uint32_t item : large_) {
    if (visit(item)) return true;
  }
  const CellRange query = RangeOf(bounds);
  if (query.Count() > (long long)cells_.size()) {
    // A query wider than the occupied cells (a long ray): every item once is cheaper.
    for (std::uint32_t item = 0; item < entries_.size(); ++item) {
      if (entries_[item].present && !entries_[item].large && visit(item)) return true;
    }
    return false;
  }
  for (int x = query.x0; x <= query.x1; ++x) {
    for (int z = query.z0; z <= query.z1; ++z) {
      const auto cell = cells_.find(Key(x, z));
      if (cell == cells_.end()) continue;
      for (const std::uint32_t item : cell->second) {
        // An item covering several of the query's cells is visited only in the first of them.
        const CellRange& range = entries_[item].range;
        if (x != std::max(range.x0, query.x0) || z != std::max(range.z0, query.z0)) continue;
        if (visit(item)) return true;
      }
    }
  }
  return false;
}

}  // namespace lf

// The broad phase of PhysicsWorld: a uniform grid over the horizontal plane.
#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lf {
namespace {

// Coordinates beyond this (or not numbers) are clamped, so cell indices stay in int range.
constexpr float COORDINATE_LIMIT = 1e6f;

int CellIndex(float coordinate, float cellSize) {
  const float clamped = std::clamp(coordinate, -COORDINATE_LIMIT, COORDINATE_LIMIT);
  return static_cast<int>(std::floor((std::isnan(clamped) ? 0.0f : clamped) / cellSize));
}

}  // namespace

void UniformGrid::Insert(std::uint32_t item, const Aabb& bounds) {
  if (item >= entries_.size()) entries_.resize(item + 1);
  assert(!entries_[item].present && "item inserted twice");
  entries_[item].range = RangeOf(bounds);
  Link(item);
}

void UniformGrid::Update(std::uint32_t item, const Aabb& bounds) {
  assert(item < entries_.size() && entries_[item].present && "update of an item not in the grid");
  const CellRange range = RangeOf(bounds);
  const CellRange& old = entries_[item].range;
  // Moving within the same cells, the usual case from frame to frame, touches no bucket.
  if (range.x0 == old.x0 && range.z0 == old.z0 && range.x1 == old.x1 && range.z1 == old.z1) return;
  Unlink(item);
  entries_[item].range = range;
  Link(item);
}

void UniformGrid::Remove(std::uint32_t item) {
  assert(item < entries_.size() && entries_[item].present && "removal of an item not in the grid");
  Unlink(item);
}

UniformGrid::CellRange UniformGrid::RangeOf(const Aabb& bounds) const {
  return {CellIndex(bounds.min.x, cellSize_), CellIndex(bounds.min.z, cellSize_), CellIndex(bounds.max.x, cellSize_),
          CellIndex(bounds.max.z, cellSize_)};
}

void UniformGrid::Link(std::uint32_t item) {
  Entry& entry = entries_[item];
  entry.present = true;
  entry.large = entry.range.Count() > MAX_CELLS_PER_ITEM;
  if (entry.large) {
    large_.push_back(item);
    return;
  }
  for (int x = entry.range.x0; x <= entry.range.x1; ++x) {
    for (int z = entry.range.z0; z <= entry.range.z1; ++z) cells_[Key(x, z)].push_back(item);
  }
}

void UniformGrid::Unlink(std::uint32_t item) {
  Entry& entry = entries_[item];
  entry.present = false;
  const auto erase = [item](std::vector<std::uint32_t>& items) {
    const auto found = std::find(items.begin(), items.end(), item);
    assert(found != items.end());
    *found = items.back();
    items.pop_back();
  };
  if (entry.large) {
    erase(large_);
    return;
  }
  for (int x = entry.range.x0; x <= entry.range.x1; ++x) {
    for (int z = entry.range.z0; z <= entry.range.z1; ++z) {
      const auto cell = cells_.find(Key(x, z));
      erase(cell->second);
      // Emptied cells are dropped, so the map holds only occupied cells.
      if (cell->second.empty()) cells_.erase(cell);
    }
  }
}

}  // namespace lf

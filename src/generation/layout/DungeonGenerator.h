// Draws the layout of one dungeon floor on a square grid: corridors of rooms grown from the centre
// toward points spread on the border, steered by a random weight per cell, never closing a 2 x 2
// block, with each branch that ends in a dead end closed as a key cell and, on request, one
// special cell whose single door faces a given side.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generation/layout/DirectionSteps.h"
#include "generation/layout/Layout.h"
#include "platform/random/Random.h"

namespace lf {

class DungeonGenerator {
 public:
  // Cell codes of the result.
  static constexpr int NONE = 0;     // no room
  static constexpr int PATH = 1;     // a room on a corridor
  static constexpr int KEY = 2;      // a dead-end room at the end of a branch
  static constexpr int SPECIAL = 3;  // the special room (present only when requested)

  struct Weight {
    int min = 1;
    int max = 10;
    int border = 100;

    // A uniformly random integer from min to max, both included.
    int random(Random& random) const { return random.Range(min, max + 1); }
  };

  // A working-grid cell: x grows to the right, y grows upward.
  struct Coordinate {
    int x = 0;
    int y = 0;

    static float Distance(const Coordinate& a, const Coordinate& b);
    static float SqrDistance(const Coordinate& a, const Coordinate& b);
    // "[x,y]".
    std::string ToString() const;

    friend Coordinate operator+(const Coordinate& a, const Coordinate& b) { return {a.x + b.x, a.y + b.y}; }
    friend Coordinate operator-(const Coordinate& a, const Coordinate& b) { return {a.x - b.x, a.y - b.y}; }
    friend Coordinate operator*(const Coordinate& a, int factor) { return {a.x * factor, a.y * factor}; }
    bool operator==(const Coordinate&) const = default;
  };

  struct Block {
    int type = NONE;
    int weight = 0;         // cost of stepping onto the cell
    bool obstacle = false;  // a growing corridor may not enter it
    Coordinate coordinate;
  };

  // The neighbour steps in scan order: left, right, down, up.
  static constexpr Coordinate OFFSETS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

  Weight weights;

  // The cropped grid of cell codes [x, y]. Every random draw comes from `random`, in a fixed order
  // (interior weights in scan order, the base angle, then with a special room one float), so the
  // same seed and settings give the same layout. An empty layout when no cell was laid (a budget
  // of 0 without a special room).
  Layout Generate(int size, int keyRoomsCount, int roomsCount, bool specialRoom, Direction direction, Random& random);

  // The working grid of the last generation, for previews and tests.
  int size() const { return size_; }
  const Block& block(const Coordinate& coordinate) const { return map_[Index(coordinate)]; }

  static Coordinate DirectionToVector(Direction direction);

 private:
  bool Inside(const Coordinate& c) const { return c.x >= 0 && c.y >= 0 && c.x < size_ && c.y < size_; }
  std::size_t Index(const Coordinate& c) const { return static_cast<std::size_t>(c.x * size_ + c.y); }
  Block& At(const Coordinate& c) { return map_[Index(c)]; }

  std::vector<Coordinate> GenerateKeyPoints(int count, Random& random) const;
  // Removes the key point that best faces `direction` and returns the special cell partway toward it.
  Coordinate GenerateSpecialPoint(std::vector<Coordinate>& points, Direction direction, Random& random) const;
  int GeterateSpecialPath(const Coordinate& coordinate, const Coordinate& destination, int limit, Direction direction);
  bool GetStartCoordinate(const Coordinate& destination, Coordinate& result);
  int GeteratePath(const Coordinate& coordinate, const Coordinate& destination, int limit);
  // The free neighbour that is the destination, or the one of lowest distance plus weight.
  Block* GetNextBlock(const Coordinate& coordinate, const Coordinate& destination);
  // The cell one step in `direction`, obstacle or not; nothing outside the grid.
  Block* GetNextBlock(const Coordinate& coordinate, Direction direction);
  void BlockCorners();
  bool CheckBlocks(const Coordinate& a, const Coordinate& b, const Coordinate& c);
  std::vector<Block*> GetConnectedBlocks(const Coordinate& coordinate);
  std::vector<Block*> GetConnectedBlocks(const Coordinate& coordinate, int type);
  std::vector<Block*> GetBlocksAround(const Coordinate& coordinate, int range);
  Layout MapToArray() const;

  int size_ = 0;
  std::vector<Block> map_;  // size x size, cell (x, y) at x * size + y
};

}  // namespace lf

// Hashing combines both components (the sum of their hashes).
template <>
struct std::hash<lf::DungeonGenerator::Coordinate> {
  std::size_t operator()(const lf::DungeonGenerator::Coordinate& c) const noexcept {
    return std::hash<int>()(c.x) + std::hash<int>()(c.y);
  }
};

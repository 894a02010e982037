/*
 * Grows a floor layout cell by cell on a weighted square grid and returns the used part of it.
 * Generate resets the grid, picks target points on the border, lays the special cell and its
 * corridor if asked, then grows one branch per remaining target from a free cell beside the
 * corridors already laid. The steps share map_, where a cell's type says what was laid and its
 * obstacle flag whether a growing corridor may enter. Their order matters, since each branch works
 * with the cells and the room budget left by the earlier ones.
 */
#include "generation/layout/DungeonGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace lf {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// The vector turned counter-clockwise about the forward axis by `degrees`.
glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  // With y upward, 90 degrees turns (0, 1) into (-1, 0), so growing angles sweep from up to left.
  const float radians = degrees * DEGREES_TO_RADIANS;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero vector stays zero (the engine's rule for normalising a vector shorter than 1e-5).
glm::vec2 Normalized(const glm::vec2& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

glm::vec2 ToVector(const DungeonGenerator::Coordinate& c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

// Halves go to the even neighbour (the default rounding mode).
int RoundToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// ---- Coordinate

float DungeonGenerator::Coordinate::SqrDistance(const Coordinate& a, const Coordinate& b) {
  const float dx = static_cast<float>(a.x - b.x);
  const float dy = static_cast<float>(a.y - b.y);
  return dx * dx + dy * dy;
}

float DungeonGenerator::Coordinate::Distance(const Coordinate& a, const Coordinate& b) {
  return std::sqrt(SqrDistance(a, b));
}

std::string DungeonGenerator::Coordinate::ToString() const {
  return "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

// ---- Directions

DungeonGenerator::Coordinate DungeonGenerator::DirectionToVector(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return {0, 1};
    case Direction::Right:
      return {1, 0};
    case Direction::Down:
      return {0, -1};
    case Direction::Left:
      return {-1, 0};
  }
  return {0, 0};
}

// ---- Generation

Layout DungeonGenerator::Generate(int size, int keyRoomsCount, int roomsCount, bool specialRoom, Direction direction,
                                  Random& random) {
  size_ = std::max(size, 0);
  // Default blocks clear the types and obstacles of the previous run. The vector is not resized
  // again before the next call, so the Block pointers passed between the helpers stay valid.
  map_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), Block());
  for (int x = 0; x < size_; ++x) {
    for (int y = 0; y < size_; ++y) {
      Block& block = At({x, y});
      block.coordinate = {x, y};
      const bool border = x == 0 || y == 0 || x == size_ - 1 || y == size_ - 1;
      // Border cells take their weight without a random draw: a grid of side 5 draws 9 weights,
      // for its interior. Changing the loop order would give the same seed another layout.
      block.weight = border ? weights.border : weights.random(random);
    }
  }
  // The steps below index the centre cell, which exists from size 1 on.
  if (size_ == 0) return Layout();

  std::vector<Coordinate> keyPoints = GenerateKeyPoints(keyRoomsCount, random);
  const Coordinate centre{size_ / 2, size_ / 2};
  int remaining = roomsCount;

  if (specialRoom) {
    // Counted before GenerateSpecialPoint removes its point, so the special corridor gets an equal
    // share: 12 rooms and 4 points allow it 3 cells.
    const int count = static_cast<int>(keyPoints.size());
    const int limit = count == 0 ? 0 : remaining / count;
    // The special cell is placed on the side opposite to its door, so that the door looks toward
    // the centre: a door facing Up puts the cell in the lower part of the grid.
    const Coordinate specialPoint = GenerateSpecialPoint(keyPoints, InvertDirection(direction), random);
    remaining -= GeterateSpecialPath(specialPoint, centre, limit, direction);
  }

  Coordinate start = centre;
  const int count = static_cast<int>(keyPoints.size());
  for (int i = 0; i < count; ++i) {
    // A branch without a free starting cell is skipped and its share stays in the budget for the
    // next ones.
    if (!GetStartCoordinate(centre, start)) continue;
    // Every branch but the last may take half of what is left, the last one all of it.
    const int share = remaining / std::min(2, count - i);
    // With 10 rooms and three branches that use their whole share, the limits are 5, 2 and 3. Half
    // the grid side caps each of them, so part of the budget can remain unused.
    const int limit = std::min(size_ / 2, share);
    remaining -= GeteratePath(start, keyPoints[static_cast<std::size_t>(i)], limit);
  }
  return MapToArray();
}

// Spreads count directions evenly from one random base angle, 90 degrees apart for 4 points, and
// takes for each the border cell whose direction from the centre has the largest dot product with
// it. The angle is drawn even when count is 0. Two directions may pick the same cell when there
// are many points on a small grid.
std::vector<DungeonGenerator::Coordinate> DungeonGenerator::GenerateKeyPoints(int count, Random& random) const {
  const float theta = random.Range(0.0f, 360.0f);
  const glm::vec2 base = Rotate({0.0f, 1.0f}, theta);
  const glm::vec2 centre = ToVector({size_ / 2, size_ / 2});
  std::vector<Coordinate> points;
  for (int i = 0; i < count; ++i) {
    const glm::vec2 dir = Rotate(base, static_cast<float>(i) * (360.0f / static_cast<float>(count)));
    float best = -1.0f;
    Coordinate pick{0, 0};
    for (int x = 0; x < size_; ++x) {
      for (int y = 0; y < size_; ++y) {
        if (x != 0 && y != 0 && x != size_ - 1 && y != size_ - 1) continue;
        const float score = glm::dot(Normalized(ToVector({x, y}) - centre), dir);
        if (score > best) {
          best = score;
          pick = {x, y};
        }
      }
    }
    points.push_back(pick);
  }
  return points;
}

// Chooses the point by dot product with the wanted side, then goes from the centre toward it by
// 0.3 to 0.4 of the grid side, which is 3 to 4 cells on a grid of 10. Erasing the point keeps a
// normal branch from being grown for it. With no points, pick stays at (0, 0) and the cell lies
// toward that corner.
DungeonGenerator::Coordinate DungeonGenerator::GenerateSpecialPoint(std::vector<Coordinate>& points,
                                                                    Direction direction, Random& random) const {
  const glm::vec2 v = ToVector(DirectionToVector(direction));
  const glm::vec2 centre = ToVector({size_ / 2, size_ / 2});
  float best = -1.0f;
  Coordinate pick{0, 0};
  for (const Coordinate& point : points) {
    const float score = glm::dot(Normalized(ToVector(point) - centre), v);
    if (score > best) {
      best = score;
      pick = point;
    }
  }
  if (auto found = std::find(points.begin(), points.end(), pick); found != points.end()) points.erase(found);
  const glm::vec2 offset = Normalized(ToVector(pick) - centre) * static_cast<float>(size_) * random.Range(0.3f, 0.4f);
  const Coordinate special{RoundToEven(offset.x + static_cast<float>(size_ / 2)),
                           RoundToEven(offset.y + static_cast<float>(size_ / 2))};
  // Only grids smaller than the validated minimum can round the point off the grid.
  return {std::clamp(special.x, 0, size_ - 1), std::clamp(special.y, 0, size_ - 1)};
}

// Returns the number of cells laid, counting the special cell itself, so the result can be limit +
// 1. With a limit of 0 only the special cell is placed.
int DungeonGenerator::GeterateSpecialPath(const Coordinate& coordinate, const Coordinate& destination, int limit,
                                          Direction direction) {
  Block& special = At(coordinate);
  special.type = SPECIAL;
  special.obstacle = true;
  // Closing the whole ring keeps later corridors from touching the special cell, which leaves it
  // the one door made by the forced first step. That step also has to go straight on: from (5, 3),
  // in front of a special cell at (5, 2), only (5, 4) is outside the ring.
  for (Block* around : GetBlocksAround(coordinate, 1)) around->obstacle = true;

  int steps = 1;
  Coordinate current = coordinate;
  while (steps - 1 < limit) {
    // The first corridor cell is the one in front of the door, although it was just made an obstacle.
    Block* next = steps == 1 ? GetNextBlock(current, direction) : GetNextBlock(current, destination);
    if (!next) break;
    next->obstacle = true;
    next->type = PATH;
    BlockCorners();
    ++steps;
    current = next->coordinate;
    if (current == destination) break;
  }
  return steps;
}

// Finds the free cell next to a PATH cell that lies nearest to destination; key and special cells
// are not branched from. When none is found, result keeps the caller's value: the centre before
// any corridor exists, which is still empty, or else the previous start, which is refused once it
// has been laid.
bool DungeonGenerator::GetStartCoordinate(const Coordinate& destination, Coordinate& result) {
  float best = std::numeric_limits<float>::infinity();
  for (int x = 0; x < size_; ++x) {
    for (int y = 0; y < size_; ++y) {
      if (At({x, y}).type != PATH) continue;
      for (Block* neighbour : GetConnectedBlocks({x, y})) {
        const float distance = Coordinate::SqrDistance(neighbour->coordinate, destination);
        if (distance < best) {
          best = distance;
          result = neighbour->coordinate;
        }
      }
    }
  }
  return At(result).type == NONE;
}

// Lays the starting cell first, then steps toward destination until it is reached, the limit is
// used up or no free neighbour is left. Returns the cells laid, which the caller takes off the
// budget.
int DungeonGenerator::GeteratePath(const Coordinate& coordinate, const Coordinate& destination, int limit) {
  if (limit <= 0) return 0;
  int laid = 0;
  Block* previous = nullptr;
  Block* end = nullptr;
  for (;;) {
    Block* next =
        previous ? GetNextBlock(previous->coordinate, destination) : (Inside(coordinate) ? &At(coordinate) : nullptr);
    if (!next) {
      if (!previous) return laid;
      end = previous;
      break;
    }
    next->obstacle = true;
    next->type = PATH;
    // Has to follow the change of type, which it reads, and precede the next step, which reads the
    // obstacles it sets.
    BlockCorners();
    ++laid;
    previous = next;
    if (next->coordinate == destination || laid >= limit) {
      end = next;
      break;
    }
  }

  const std::vector<Block*> links = GetConnectedBlocks(end->coordinate, PATH);
  // One corridor neighbour means a dead end, which becomes a key cell. An end touching two
  // corridor cells, or a lone first cell touching none, stays a PATH cell.
  if (links.size() == 1) {
    end->type = KEY;
    const Coordinate link = links.front()->coordinate;
    // The cells beside the link stay open, so a later branch may still leave from the corridor there.
    for (Block* around : GetBlocksAround(end->coordinate, 1)) {
      // For an end at (5, 5) linked to (4, 5), the cells (4, 4) and (4, 6) are at distance 1 and
      // stay as they are, while (5, 4), (5, 6) and the column x = 6 are closed.
      if (Coordinate::Distance(around->coordinate, link) > 1.0f) around->obstacle = true;
    }
  }
  return laid;
}

DungeonGenerator::Block* DungeonGenerator::GetNextBlock(const Coordinate& coordinate, const Coordinate& destination) {
  Block* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Block* neighbour : GetConnectedBlocks(coordinate)) {
    if (neighbour->coordinate == destination) return neighbour;
    // A cell 4 away with weight 7 scores 11 and loses to one 6 away with weight 2, which scores 8;
    // this makes corridors wind. On equal scores the first in OFFSETS order wins.
    const float score =
        Coordinate::Distance(neighbour->coordinate, destination) + static_cast<float>(neighbour->weight);
    if (score < bestScore) {
      bestScore = score;
      best = neighbour;
    }
  }
  return best;
}

DungeonGenerator::Block* DungeonGenerator::GetNextBlock(const Coordinate& coordinate, Direction direction) {
  const Coordinate next = coordinate + DirectionToVector(direction);
  return Inside(next) ? &At(next) : nullptr;
}

// Marks each empty cell that would complete a 2 x 2 block of laid cells, testing the four squares
// it belongs to. With (3, 3), (3, 4) and (4, 4) laid, (4, 3) is closed.
void DungeonGenerator::BlockCorners() {
  for (int x = 0; x < size_; ++x) {
    for (int y = 0; y < size_; ++y) {
      Block& block = At({x, y});
      if (block.type != NONE) continue;
      if (CheckBlocks({x, y + 1}, {x + 1, y + 1}, {x + 1, y}) || CheckBlocks({x, y - 1}, {x + 1, y - 1}, {x + 1, y}) ||
          CheckBlocks({x, y - 1}, {x - 1, y - 1}, {x - 1, y}) || CheckBlocks({x, y + 1}, {x - 1, y + 1}, {x - 1, y})) {
        block.obstacle = true;
      }
    }
  }
}

bool DungeonGenerator::CheckBlocks(const Coordinate& a, const Coordinate& b, const Coordinate& c) {
  for (const Coordinate& cell : {a, b, c}) {
    // A cell off the grid counts as empty, so squares reaching over the edge block nothing.
    if (!Inside(cell) || At(cell).type == NONE) return false;
  }
  return true;
}

std::vector<DungeonGenerator::Block*> DungeonGenerator::GetConnectedBlocks(const Coordinate& coordinate) {
  std::vector<Block*> blocks;
  if (!Inside(coordinate)) return blocks;
  for (const Coordinate& offset : OFFSETS) {
    const Coordinate next = coordinate + offset;
    // Laid cells are obstacles too, so a corridor cannot run back over itself or another one.
    if (Inside(next) && !At(next).obstacle) blocks.push_back(&At(next));
  }
  return blocks;
}

// Selects by type and ignores the obstacle flag, which laid cells carry.
std::vector<DungeonGenerator::Block*> DungeonGenerator::GetConnectedBlocks(const Coordinate& coordinate, int type) {
  std::vector<Block*> blocks;
  for (const Coordinate& offset : OFFSETS) {
    const Coordinate next = coordinate + offset;
    if (Inside(next) && At(next).type == type) blocks.push_back(&At(next));
  }
  return blocks;
}

std::vector<DungeonGenerator::Block*> DungeonGenerator::GetBlocksAround(const Coordinate& coordinate, int range) {
  std::vector<Block*> blocks;
  for (int i = -range; i <= range; ++i) {
    for (int j = -range; j <= range; ++j) {
      if (i == 0 && j == 0) continue;
      const Coordinate cell{coordinate.x + i, coordinate.y + j};
      if (Inside(cell)) blocks.push_back(&At(cell));
    }
  }
  return blocks;
}

Layout DungeonGenerator::MapToArray() const {
  // These start values are beyond any cell, so maxX stays -1 when nothing was laid.
  int minX = size_, minY = size_, maxX = -1, maxY = -1;
  for (const Block& block : map_) {
    if (block.type == NONE) continue;
    minX = std::min(minX, block.coordinate.x);
    minY = std::min(minY, block.coordinate.y);
    maxX = std::max(maxX, block.coordinate.x);
    maxY = std::max(maxY, block.coordinate.y);
  }
  if (maxX < 0) return Layout();
  Layout layout(maxX - minX + 1, maxY - minY + 1);
  for (int i = 0; i < layout.width; ++i) {
    // Shifting by the minimum moves the lowest used column and row to 0; the grid position of the
    // layout is not kept.
    for (int j = 0; j < layout.height; ++j) layout.Set(i, j, map_[Index({minX + i, minY + j})].type);
  }
  return layout;
}

}  // namespace lf

// Framing the town's plan.
#include "level/minimap/TownMap.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

namespace lf {

// Points on the edges count as inside.
bool TownMap::Rect::Contains(const glm::vec2& point) const {
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool TownMap::Rect::Near(const Rect& other, float gap) const {
  // The comparisons are strict. With gap 0.5, x ranges 0..2 and 2.4..5 are near (1.9 < 2), but
  // 0..2 and 2.5..5 are not; with gap 0, a shared edge is no overlap.
  return min.x - gap < other.max.x && other.min.x - gap < max.x && min.y - gap < other.max.y &&
         other.min.y - gap < max.y;
}

TownMap::Rect TownMap::Rect::Union(const Rect& other) const {
  return {glm::min(min, other.min), glm::max(max, other.max)};
}

TownMap::Rect TownMap::Rect::Grown(float margin) const { return {min - glm::vec2(margin), max + glm::vec2(margin)}; }

void TownMap::Add(Kind kind, const glm::vec2& a, const glm::vec2& b) {
  // Sorting the corners per axis keeps min <= max, which Contains, Near and the clamp in
  // DistanceSquared rely on.
  shapes.push_back({kind, {glm::min(a, b), glm::max(a, b)}});
}

namespace {

float DistanceSquared(const TownMap::Rect& rect, const glm::vec2& point) {
  // A point inside clamps to itself, so its distance is 0.
  const glm::vec2 nearest = glm::clamp(point, rect.min, rect.max);
  const glm::vec2 d = point - nearest;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

TownMap::Rect TownMap::Frame(const glm::vec2& point) const {
  std::vector<const Rect*> grounds;
  for (const Shape& shape : shapes) {
    if (shape.kind == Kind::Ground) grounds.push_back(&shape.rect);
  }
  if (grounds.empty()) return Rect{point, point}.Grown(EMPTY_FRAME);
  // The seed: the ground holding the point, else the nearest (the hero on a doorstep).
  std::size_t seed = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    const float d = DistanceSquared(*grounds[i], point);
    // On a tie, as when two grounds both hold the point, the earlier shape wins.
    if (d < best) {
      best = d;
      seed = i;
    }
  }
  std::vector<bool> joined(grounds.size(), false);
  joined[seed] = true;
  Rect frame = *grounds[seed];
  // Passes repeat until one joins nothing, since an area may link only to one joined later in the
  // same pass. With seed 2 and a chain 0-1-2, the first pass joins 1 and the second joins 0.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < grounds.size(); ++i) {
      if (joined[i]) continue;
      for (std::size_t j = 0; j < grounds.size(); ++j) {
        if (joined[j] && grounds[i]->Near(*grounds[j], JOIN_GAP)) {
          joined[i] = true;
          frame = frame.Union(*grounds[i]);
          grew = true;
          break;
        }
      }
    }
  }
  // Shapes are tested against this copy, not the growing frame, so one building pulled in can't
  // pull in the next.
  const Rect place = frame;
  for (const Shape& shape : shapes) {
    if (shape.kind != Kind::Ground && shape.rect.Near(place, 0.0f)) frame = frame.Union(shape.rect);
  }
  return frame.Grown(FRAME_MARGIN);
}

TownMap::Fit TownMap::FitInto(const Rect& frame, const glm::vec2& viewSize) {
  Fit fit;
  fit.frameCentre = frame.centre();
  // The lower bound keeps a flat frame from dividing by zero. A 20 by 10 frame in a 200 by 200
  // view gets min(10, 20) = 10.
  const glm::vec2 size = glm::max(frame.size(), glm::vec2(1e-3f));
  fit.scale = std::max(0.0f, std::min(viewSize.x / size.x, viewSize.y / size.y));
  return fit;
}

}  // namespace lf

// Coverage rasterising of the icons' shapes.
#include "ui/icons/IconCanvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace lf {

namespace {

// Rasterises shapes into two float planes, grey and alpha, which ToImage turns into RGBA bytes.
// Each shape method hands Fill a bounding box and an inside test in icon units; Fill samples that
// test within each pixel and blends the coverage into the planes. Calls are order-dependent, since
// each one works on the result of those before it.
constexpr int SAMPLES = 4;  // per axis and pixel

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // t is the nearest point's place along the segment; holding it to 0..1 measures points past an
  // end from that end, which gives Line its round caps. A zero-length segment takes t = 0 instead
  // of dividing by zero and so draws as a dot.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Winding number of the polygon around p (non-zero: inside).
int Winding(std::span<const glm::vec2> points, glm::vec2 p) {
  int winding = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // The tests on y are half-open, so when p is level with a vertex between two rising edges,
    // only the edge leaving it counts, not both.
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0.0f) ++winding;
    } else if (b.y <= p.y && side < 0.0f) {
      --winding;
    }
  }
  return winding;
}

}  // namespace

// A size below 1 becomes 1, so the planes are never empty; both start at 0, fully transparent.
IconCanvas::IconCanvas(int size) : size_(std::max(1, size)) {
  grey_.assign(static_cast<std::size_t>(size_) * size_, 0.0f);
  alpha_.assign(static_cast<std::size_t>(size_) * size_, 0.0f);
}

// The box must enclose the whole shape, because inside is not asked about pixels beyond it.
template <typename Inside>
void IconCanvas::Fill(glm::vec2 min, glm::vec2 max, float grey, Mode mode, const Inside& inside) {
  const float scale = static_cast<float>(size_);
  // The box grows by a pixel on each side and is then cut to the canvas, so a shape may reach past
  // the edge.
  const int x0 = std::clamp(static_cast<int>(std::floor(min.x * scale)) - 1, 0, size_);
  const int y0 = std::clamp(static_cast<int>(std::floor(min.y * scale)) - 1, 0, size_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(max.x * scale)) + 1, 0, size_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(max.y * scale)) + 1, 0, size_);
  const float value = std::clamp(grey, 0.0f, 1.0f);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          // Samples sit at the centres of a pixel's sub-cells: 0.125, 0.375, 0.625 and 0.875 of
          // the way across.
          const glm::vec2 p{(x + (sx + 0.5f) / SAMPLES) / scale, (y + (sy + 0.5f) / SAMPLES) / scale};
          if (inside(p)) ++hits;
        }
      }
      // Leaving here also keeps the division by alpha below away from zero, as alpha is at least
      // the coverage.
      if (hits == 0) continue;
      const float coverage = static_cast<float>(hits) / (SAMPLES * SAMPLES);
      const std::size_t i = static_cast<std::size_t>(y) * size_ + x;
      if (mode == Mode::Erase) {
        alpha_[i] *= 1.0f - coverage;
        continue;
      }
      // Grey is stored unmultiplied, so it is averaged by weight: half coverage of grey 1 over
      // opaque grey 0 gives below 0.5, alpha 1 and grey 0.5.
      const float below = alpha_[i] * (1.0f - coverage);
      const float alpha = coverage + below;
      grey_[i] = (value * coverage + grey_[i] * below) / alpha;
      alpha_[i] = alpha;
    }
  }
}

void IconCanvas::Circle(glm::vec2 centre, float radius, float grey, Mode mode) {
  const float r2 = radius * radius;
  Fill(centre - radius, centre + radius, grey, mode, [&](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    return glm::dot(d, d) <= r2;
  });
}

void IconCanvas::Ring(glm::vec2 centre, float radius, float thickness, float grey, Mode mode) {
  const float half = thickness / 2.0f;
  Fill(centre - radius - half, centre + radius + half, grey, mode,
       [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) <= half; });
}

void IconCanvas::RoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius, float grey, Mode mode) {
  // Half the shorter side is the largest radius that fits; beyond it min + r would pass max - r in
  // the clamp below.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2.0f);
  Fill(min, max, grey, mode, [&](glm::vec2 p) {
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
    // inner is the nearest point of the rectangle shrunk by r, so the distance test rounds only
    // the corners.
    const glm::vec2 inner = glm::clamp(p, min + r, max - r);
    const glm::vec2 d = p - inner;
    return glm::dot(d, d) <= r * r;
  });
}

void IconCanvas::Polygon(std::span<const glm::vec2> points, float grey, Mode mode) {
  if (points.size() < 3) return;
  glm::vec2 min = points.front(), max = points.front();
  for (const glm::vec2& point : points) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  Fill(min, max, grey, mode, [&](glm::vec2 p) { return Winding(points, p) != 0; });
}

void IconCanvas::Line(glm::vec2 from, glm::vec2 to, float thickness, float grey, Mode mode) {
  const float half = thickness / 2.0f;
  Fill(glm::min(from, to) - half, glm::max(from, to) + half, grey, mode,
       [&](glm::vec2 p) { return DistanceToSegment(p, from, to) <= half; });
}

void IconCanvas::Arc(glm::vec2 centre, float radius, float thickness, float from, float to, float grey, Mode mode) {
  const float half = thickness / 2.0f;
  const float turn = 2.0f * std::numbers::pi_v<float>;
  // An end before the start gives a span of 0, which leaves a single round dot; more than a full
  // turn counts as one.
  const float span = std::clamp(to - from, 0.0f, turn);
  const glm::vec2 start = centre + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 end = centre + radius * glm::vec2(std::cos(from + span), std::sin(from + span));
  Fill(centre - radius - half, centre + radius + half, grey, mode, [&](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    if (glm::length(p - start) <= half || glm::length(p - end) <= half) return true;
    if (std::abs(glm::length(d) - radius) > half) return false;
    float angle = std::atan2(d.y, d.x) - from;
    // Wraps the angle into one turn counted from `from`, so arcs may cross the jump of atan2 at
    // ±π. With from = 3 and a point at -3, -6 becomes about 0.28.
    angle -= std::floor(angle / turn) * turn;
    return angle <= span;
  });
}

Image IconCanvas::ToImage() const {
  Image image;
  image.width = size_;
  image.height = size_;
  image.pixels.resize(static_cast<std::size_t>(size_) * size_ * 4);
  for (std::size_t i = 0; i < alpha_.size(); ++i) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const std::uint8_t alpha = byte(alpha_[i]);
    // Empty pixels are written white, not as their stored grey of 0, so filtering at an icon's
    // edge does not mix in black.
    const std::uint8_t grey = alpha == 0 ? 255 : byte(grey_[i]);
    image.pixels[i * 4 + 0] = grey;
    image.pixels[i * 4 + 1] = grey;
    image.pixels[i * 4 + 2] = grey;
    image.pixels[i * 4 + 3] = alpha;
  }
  assert(image.valid());
  return image;
}

}  // namespace lf

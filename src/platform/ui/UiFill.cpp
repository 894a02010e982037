// Filled image geometry.
#include "platform/ui/UiFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lf {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

float OriginAngle(UiFillOrigin origin) {
  switch (origin) {
    case UiFillOrigin::Right: return 0.0f;
    case UiFillOrigin::Top: return 0.5f * std::numbers::pi_v<float>;
    case UiFillOrigin::Left: return std::numbers::pi_v<float>;
    case UiFillOrigin::Bottom: return 1.5f * std::numbers::pi_v<float>;
  }
  return 0.0f;
}

float Wrap(float angle) {
  angle = std::fmod(angle, TWO_PI);
  return angle < 0.0f ? angle + TWO_PI : angle;
}

struct Span {
  float from = 0.0f;
  float to = 0.0f;
};

// A sweep in the unit square [-1, 1]² (y up): the points whose angle from the start direction,
// turning the sweep's way, is at most the swept angle.
class Sweep {
 public:
  explicit Sweep(const UiFill& fill)
      : start_(OriginAngle(fill.origin)), swept_(std::clamp(fill.amount, 0.0f, 1.0f) * TWO_PI),
        turn_(fill.clockwise ? -1.0f : 1.0f) {}

  // The swept parts of the line y = v for x in [-1, 1], in increasing order (at most two).
  int SpansAt(float v, Span (&out)[3]) const {
    // Along a line that misses the centre the angle changes monotonically, except for a jump
    // where the line crosses the start direction: split there, then each piece is swept from
    // one end up to where the end direction crosses the line.
    float cuts[3] = {-1.0f, 1.0f, 1.0f};
    int pieces = 1;
    const float dy = std::sin(start_);
    if (std::abs(dy) > 1e-6f && v / dy > 0.0f) {
      const float x = v * std::cos(start_) / dy;
      if (x > -1.0f && x < 1.0f) {
        cuts[1] = x;
        pieces = 2;
      }
    }
    int count = 0;
    for (int i = 0; i < pieces; ++i) {
      const float a = cuts[i], b = cuts[i + 1];
      const float inset = (b - a) * 1e-4f;
      const bool aIn = Angle(a + inset, v) <= swept_, bIn = Angle(b - inset, v) <= swept_;
      Span span{a, b};
      if (!aIn && !bIn) continue;
      if (aIn != bIn) {
        const float x = std::clamp(EndCrossing(v, a, b), a, b);
        span = aIn ? Span{a, x} : Span{x, b};
      }
      if (count > 0 && std::abs(out[count - 1].to - span.from) < 1e-6f) {
        out[count - 1].to = span.to;  // the two pieces of a split line that are both swept
      } else {
        out[count++] = span;
      }
    }
    return count;
  }

 private:
  float Angle(float x, float y) const { return Wrap(turn_ * (std::atan2(y, x) - start_)); }

  // Where the direction at the end of the sweep crosses the line y = v between a and b.
  float EndCrossing(float v, float a, float b) const {
    const float end = start_ + turn_ * swept_;
    const float dy = std::sin(end);
    if (std::abs(dy) > 1e-6f) return v * std::cos(end) / dy;
    // Numerically parallel: find the change by halving.
    const bool aIn = Angle(a, v) <= swept_;
    for (int i = 0; i < 30; ++i) {
      const float mid = 0.5f * (a + b);
      ((Angle(mid, v) <= swept_) == aIn ? a : b) = mid;
    }
    return 0.5f * (a + b);
  }

  float start_;
  float swept_;
  float turn_;
};

void AppendSweep(const ScreenRect& rect, const UiFill& fill, std::vector<ScreenRect>& out) {
  // An even strip count keeps every strip's centre off the centre line.
  int strips = 2 * static_cast<int>(std::ceil(rect.height / (2.0f * STRIP_PIXELS)));
  strips = std::clamp(strips, 2, MAX_STRIPS);
  const Sweep sweep(fill);
  const float stripHeight = rect.height / static_cast<float>(strips);
  const float halfWidth = rect.width * 0.5f, centreX = rect.x + halfWidth;
  std::size_t previousRow = out.size(), rowStart = out.size();
  for (int i = 0; i < strips; ++i) {
    const float top = rect.y + stripHeight * static_cast<float>(i);
    const float v = 1.0f - (static_cast<float>(i) + 0.5f) * 2.0f / static_cast<float>(strips);
    Span spans[3];
    const int count = sweep.SpansAt(v, spans);
    rowStart = out.size();
    for (int s = 0; s < count; ++s) {
      const float left = centreX + spans[s].from * halfWidth, right = centreX + spans[s].to * halfWidth;
      if (right - left <= 1e-4f) continue;
      // Extend the piece above when it spans the same columns.
      const auto same = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(previousRow),
                                     out.begin() + static_cast<std::ptrdiff_t>(rowStart), [&](const ScreenRect& r) {
                                       return std::abs(r.x - left) < 1e-3f && std::abs(r.x + r.width - right) < 1e-3f;
                                     });
      if (same != out.begin() + static_cast<std::ptrdiff_t>(rowStart)) {
        same->height += stripHeight;
        // Keep it among this row's pieces so the next row can extend it too.
        const ScreenRect extended = *same;
        out.erase(same);
        --rowStart;
        out.push_back(extended);
      } else {
        out.push_back({left, top, right - left, stripHeight});
      }
    }
    previousRow = rowStart;
  }
}

}  // namespace

void AppendFilledParts(const ScreenRect& rect, const UiFill& fill, std::vector<ScreenRect>& out) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (amount >= 1.0f) {
    out.push_back(rect);
    return;
  }
  switch (fill.method) {
    case UiFillMethod::Horizontal: {
      const float width = rect.width * amount;
      const float x = fill.origin == UiFillOrigin::Right ? rect.x + rect.width - width : rect.x;
      out.push_back({x, rect.y, width, rect.height});
      return;
    }
    case UiFillMethod::Vertical: {
      const float height = rect.height * amount;
      const float y = fill.origin == UiFillOrigin::Top ? rect.y : rect.y + rect.height - height;
      out.push_back({rect.x, y, rect.width, height});
      return;
    }
    case UiFillMethod::Radial360:
      AppendSweep(rect, fill, out);
      return;
  }
}

UvRect PartUv(const ScreenRect& whole, const UvRect& uv, const ScreenRect& part) {
  if (whole.width <= 0.0f || whole.height <= 0.0f) return uv;
  const glm::vec2 span = uv.max - uv.min;
  UvRect result;
  result.min.x = uv.min.x + span.x * (part.x - whole.x) / whole.width;
  result.max.x = uv.min.x + span.x * (part.x + part.width - whole.x) / whole.width;
  // The top of the screen rect shows uv.max.y.
  result.max.y = uv.max.y - span.y * (part.y - whole.y) / whole.height;
  result.min.y = uv.max.y - span.y * (part.y + part.height - whole.y) / whole.height;
  return result;
}

}  // namespace lf

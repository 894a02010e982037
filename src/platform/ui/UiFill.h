// The part of a rectangle a filled image shows: bars that grow along an axis and radial sweeps
// for cooldowns, as axis-aligned pieces (screen quads are rectangles, so a sweep is drawn as thin
// horizontal strips; identical neighbouring strips are merged).
#pragma once

#include <vector>

#include "platform/render/RenderFrame.h"

namespace lf {

enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for horizontal bars, Bottom or Top for vertical ones,
// any of the four for a sweep (the direction from the centre where it begins).
enum class UiFillOrigin { Left, Right, Bottom, Top };

struct UiFill {
  UiFillMethod method = UiFillMethod::Horizontal;
  UiFillOrigin origin = UiFillOrigin::Left;
  float amount = 1.0f;     // 0..1
  bool clockwise = true;   // sweeps only
};

// Strips of a sweep: about one per STRIP_PIXELS of height, at most MAX_STRIPS.
inline constexpr float STRIP_PIXELS = 2.0f;
inline constexpr int MAX_STRIPS = 64;

// Appends the filled pieces of rect (screen pixels). Amount 0 appends nothing, 1 the whole rect.
void AppendFilledParts(const ScreenRect& rect, const UiFill& fill, std::vector<ScreenRect>& out);

// The uvs of a piece of whole, for an image showing uv over whole (upright, as screen quads are).
UvRect PartUv(const ScreenRect& whole, const UvRect& uv, const ScreenRect& part);

}  // namespace lf

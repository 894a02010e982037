// A small greyscale-with-alpha rasteriser for the interface's icons: filled circles, rings,
// rounded rectangles, polygons and thick lines, anti-aliased by coverage (4 × 4 samples a pixel).
// Shapes are given in icon units, 0..1 across, from the top-left, y down.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace lf {

class IconCanvas {
 public:
  // How a shape meets what is already painted: Paint lays grey over it, Erase cuts it away (holes).
  enum class Mode { Paint, Erase };

  explicit IconCanvas(int size);

  int size() const { return size_; }

  // grey 0..1 (1 white); the widgets tint it.
  void Circle(glm::vec2 centre, float radius, float grey = 1.0f, Mode mode = Mode::Paint);
  void Ring(glm::vec2 centre, float radius, float thickness, float grey = 1.0f, Mode mode = Mode::Paint);
  void RoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius, float grey = 1.0f, Mode mode = Mode::Paint);
  // A simple or self-crossing polygon, filled by the non-zero rule.
  void Polygon(std::span<const glm::vec2> points, float grey = 1.0f, Mode mode = Mode::Paint);
  // A line of the thickness with round ends.
  void Line(glm::vec2 from, glm::vec2 to, float thickness, float grey = 1.0f, Mode mode = Mode::Paint);
  // An arc of a ring from angle `from` to `to` (radians, 0 to the right, growing clockwise on
  // screen), round-ended.
  void Arc(glm::vec2 centre, float radius, float thickness, float from, float to, float grey = 1.0f,
           Mode mode = Mode::Paint);

  // White (scaled by grey) with the painted alpha; transparent elsewhere.
  Image ToImage() const;

 private:
  template <typename Inside>
  void Fill(glm::vec2 min, glm::vec2 max, float grey, Mode mode, const Inside& inside);

  int size_;
  std::vector<float> grey_;
  std::vector<float> alpha_;
};

}  // namespace lf

// A flat ring (or an arc of `arcAngle` degrees closed by a chord) cut into `segments` segments
// around `normalDirection`. With k = ⌊(1 − progress) × segments⌋ segments 0..k−1 take secondColor
// and the rest firstColor. Its visibility is not switched (the base's SetVisible).
#pragma once

#include "presentation/bars/ProceduralBar.h"

namespace lf {

class DynamicCircleBar : public ProceduralBar {
 public:
  glm::vec3 normalDirection{0.0f, 1.0f, 0.0f};
  float radius = 1.0f;
  float height = 0.1f;  // width of the ring: the inner radius is radius − height
  int segments = 16;
  glm::vec4 firstColor{1.0f};
  glm::vec4 secondColor{0.0f, 0.0f, 0.0f, 1.0f};
  float arcAngle = 360.0f;

  void Configure(const ComponentConfig& config) override;

 protected:
  // 2 × segments vertices: segment i turned by the Euler angles normalDirection × (arcAngle /
  // segments × i), outer (0, 0, radius) then inner (0, 0, radius − height); indices wrap, so the
  // last segment joins back to the first.
  MeshData BuildMesh() const override;
  void Recolor(float progress, std::vector<glm::vec4>& colors) const override;
};

}  // namespace lf

// The off-screen camera that shows the hero in the inventory screen: placed on a node that follows
// the hero (a child of the hero's object), it draws into the texture it is given while shown.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/layers/LayerMask.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"

namespace lf {

struct RenderFrame;

class HeroRenderer : public Component {
 public:
  // Relative to this node: where the camera stands and the point it looks at.
  glm::vec3 cameraPosition{0.0f, 1.1f, 2.6f};
  glm::vec3 cameraTarget{0.0f, 0.9f, 0.0f};
  float fieldOfView = 35.0f;
  float nearPlane = 0.1f;
  // Short, so the room behind the hero stays out of the picture.
  float farPlane = 4.0f;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::uint32_t layerMask = ALL_LAYERS;
  // Degrees per second the camera circles the hero while shown (real time: the inventory pauses
  // the game); 0 keeps it in front.
  float orbitSpeed = 0.0f;

  // The camera draws into texture every frame from now on (an empty texture: Hide); the orbit
  // starts in front of the hero.
  void Show(TextureHandle texture);
  void Hide();
  bool shown() const { return static_cast<bool>(target_); }

  // "cameraPosition", "cameraTarget" ({x, y, z}), "fieldOfView", "nearPlane", "farPlane",
  // "clearColor", "layers" (layer numbers; default all), "orbitSpeed".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  void AppendCamera(RenderFrame& frame) const;

  // Where the camera stands now, relative to this node.
  glm::vec3 OrbitPosition() const;

  TextureHandle target_;
  double shownSince_ = 0.0;  // unscaled time of Show
  bool subscribed_ = false;
};

}  // namespace lf

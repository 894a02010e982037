// The hero picture's camera.
#include "presentation/preview/HeroRenderer.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

// Adds a camera to each frame being built while a target texture is set and the node is active.
// Awake subscribes AppendCamera to the frame event once; Show and Hide only change the target,
// which AppendCamera reads at the next build.
void HeroRenderer::Awake() {
  if (subscribed_) return;
  if (RenderScene* scene = runtime().Service<RenderScene>()) {
    Track(scene->onBuildFrame.Subscribe([this](RenderFrame& frame) { AppendCamera(frame); }));
    subscribed_ = true;
  }
}

void HeroRenderer::Show(TextureHandle texture) {
  // Subscribes now if the render service was not there at Awake; subscribed_ keeps a repeat from
  // adding a second camera.
  Awake();
  // The orbit restarts only when coming from hidden, so changing the texture while shown does not
  // make the camera jump.
  if (!target_) shownSince_ = runtime().time().unscaledTime;
  target_ = texture;
}

glm::vec3 HeroRenderer::OrbitPosition() const {
  if (orbitSpeed == 0.0f) return cameraPosition;
  // At 30 degrees per second, 3 seconds give 90 degrees, and an offset of (0, 0.2, 2.6) turns to
  // (2.6, 0.2, 0). The times are subtracted as doubles before narrowing, which keeps the angle
  // smooth in a long session.
  const float angle = glm::radians(orbitSpeed * static_cast<float>(runtime().time().unscaledTime - shownSince_));
  const glm::vec3 offset = cameraPosition - cameraTarget;
  const float c = std::cos(angle), s = std::sin(angle);
  return cameraTarget + glm::vec3(offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c);
}

void HeroRenderer::Hide() { target_ = {}; }

void HeroRenderer::AppendCamera(RenderFrame& frame) const {
  if (!target_ || !node().activeInHierarchy()) return;
  Camera camera;
  camera.fieldOfView = fieldOfView;
  camera.nearPlane = nearPlane;
  camera.farPlane = farPlane;
  camera.clearColor = clearColor;
  camera.layerMask = layerMask;
  camera.target = target_;
  camera.LookAt(node().TransformPoint(OrbitPosition()), node().TransformPoint(cameraTarget));
  frame.cameras.push_back(camera);
}

void HeroRenderer::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  cameraPosition = f.Vector3("cameraPosition", cameraPosition);
  cameraTarget = f.Vector3("cameraTarget", cameraTarget);
  fieldOfView = f.Float("fieldOfView", fieldOfView);
  nearPlane = f.Float("nearPlane", nearPlane);
  farPlane = f.Float("farPlane", farPlane);
  clearColor = f.Color("clearColor", clearColor);
  orbitSpeed = f.Float("orbitSpeed", orbitSpeed);
  if (f.Has("layers")) {
    // Listed layers replace the default mask, so an empty list leaves no layer to draw.
    layerMask = 0;
    f.Array("layers", [this](const JsonReader& layer, std::size_t) { layerMask |= LayerBit(layer.AsInt()); });
  }
}

}  // namespace lf

// The field of view by aspect ratio.
#include "presentation/camera/CameraFovAspect.h"

#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/UiScreen.h"

namespace lf {

void CameraFovAspect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  if (f.Has("curve")) curve = AnimationCurve::Read(JsonReader(f.value()["curve"], f.errors(), f.ChildPath("curve")));
  // A null node clears cam, and camera() then falls back to the own node.
  config.NodeReference("cam", [this](Node* node) { cam = node ? node->GetComponent<CameraComponent>() : nullptr; });
}

CameraComponent* CameraFovAspect::camera() const {
  if (CameraComponent* configured = cam.Get()) return configured;
  return node().GetComponent<CameraComponent>();
}

// The interface screen wins if both its sides are above 0, then the render scene's size is taken.
// With neither the result is zero, which makes Apply do nothing.
glm::vec2 CameraFovAspect::ScreenSize() const {
  if (const UiScreen* screen = runtime().Service<UiScreen>(); screen && screen->size.x > 0.0f && screen->size.y > 0.0f) {
    return screen->size;
  }
  if (const RenderScene* render = runtime().Service<RenderScene>()) return glm::vec2(render->screenSize());
  return glm::vec2(0.0f);
}

float CameraFovAspect::FieldOfViewFor(glm::vec2 screenSize) const {
  // A screen of 1920 × 1080 reads the curve at about 1.78. The height must not be 0; Apply checks
  // that before it calls.
  return curve.Evaluate(screenSize.x / screenSize.y);
}

void CameraFovAspect::Apply() {
  CameraComponent* target = camera();
  const glm::vec2 size = ScreenSize();
  if (!target || curve.empty() || size.x <= 0.0f || size.y <= 0.0f) return;
  const float fieldOfView = FieldOfViewFor(size);
  // A curve drawn badly must not turn the view inside out.
  if (fieldOfView > 1.0f && fieldOfView < 179.0f) target->camera.fieldOfView = fieldOfView;
  // Stored even when the angle was out of range, so LateUpdate does not retry the same size every
  // frame. The early return above skips this, so a camera that turns up later still gets its
  // angle.
  applied_ = size;
}

void CameraFovAspect::Start() { Apply(); }

void CameraFovAspect::LateUpdate(float /*deltaTime*/) {
  if (ScreenSize() != applied_) Apply();
}

}  // namespace lf

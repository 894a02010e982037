/*
 * Runs a floating text from one timer, which OnEnable restarts for each use and Update advances
 * until Remove. The setters write to the label or to scale_, and ApplyScale combines scale_ with
 * the curve on the view node.
 */
#include "presentation/effects/HitEffect.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "presentation/effects/AutoRemoveSoundEffect.h"

namespace lf {
namespace {

// text() returns a reference, so the fallback has to outlive the call.
const std::string NO_TEXT;

}  // namespace

void HitEffect::SetText(const std::string& text) {
  if (WorldText* label = textView.Get()) label->SetText(text);
}

void HitEffect::SetColor(const glm::vec4& color) {
  if (WorldText* label = textView.Get()) {
    TextStyle style = label->style();
    style.color = color;
    label->SetStyle(style);
  }
}

// Stored only; the view takes it at the next ApplyScale.
void HitEffect::SetSize(float size) { scale_ = glm::vec3(size); }

const std::string& HitEffect::text() const {
  WorldText* label = textView.Get();
  return label ? label->text() : NO_TEXT;
}

glm::vec4 HitEffect::color() const {
  WorldText* label = textView.Get();
  return label ? label->style().color : glm::vec4(1.0f);
}

void HitEffect::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  velocity = f.Vector3("velocity", velocity);
  time = f.Float("time", time);
  if (time <= 0.0f) f.FieldError("time", "must be above 0");
  if (f.Has("scaleAnimation")) {
    scaleAnimation = AnimationCurve::Read(JsonReader(f.value()["scaleAnimation"], f.errors(), f.ChildPath("scaleAnimation")));
    hasCurve_ = true;
  }
  // The default comes first, so that a configured "view" replaces it and not the other way round.
  view = &config.node();
  config.NodeReference("view", [this](Node* node) { view = node; });
  config.NodeReference("textView", [this](Node* node) { textView = node ? node->GetComponent<WorldText>() : nullptr; });
}

// Looks the camera up once. If none qualifies, cameraTransform_ stays empty and Update leaves the
// view's rotation alone.
void HitEffect::Start() {
  // The main camera: the first one that draws to the screen.
  std::vector<CameraComponent*> cameras;
  runtime().scene().FindComponents(cameras);
  for (CameraComponent* camera : cameras) {
    if (!camera->targetSize) {
      cameraTransform_ = &camera->node();
      break;
    }
  }
}

void HitEffect::Awake() {
  // Without "textView", the text on the view node or below it.
  if (!textView) {
    if (Node* node = view.Get()) textView = node->GetComponentInChildren<WorldText>(true);
  }
}

void HitEffect::OnEnable() {
  timer_ = 0.0f;
  // A reused copy would otherwise show the scale its last use ended with.
  ApplyScale(0.0f);
}

void HitEffect::ApplyScale(float t) {
  Node* node = view.Get();
  if (!node) return;
  const float factor = hasCurve_ ? scaleAnimation.Evaluate(t) : 1.0f;
  node->SetLocalScale(scale_ * factor);
}

void HitEffect::Update(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  timer_ += deltaTime;
  // Leaves before the division below, so the curve gets no value above 1 and a node back in the
  // pool is not moved.
  if (timer_ > time) {
    Remove();
    return;
  }
  SetPosition(position() + velocity * deltaTime);
  if (Node* node = view.Get(); node && cameraTransform_) {
    node->SetRotation(cameraTransform_->rotation());  // faces along the camera's forward: the screen
  }
  // With time 2 and timer_ 0.5 the curve is read at 0.25; if it gives 0.5 there, a size of 3 shows
  // as 1.5.
  ApplyScale(timer_ / time);
}

void RegisterEffectComponents(ComponentRegistry& registry) {
  registry.Register<Effect>("Effect");
  registry.Register<AutoRemoveEffect>("AutoRemoveEffect");
  registry.Register<AutoRemoveSoundEffect>("AutoRemoveSoundEffect");
  registry.Register<HitEffect>("HitEffect");
}

}  // namespace lf

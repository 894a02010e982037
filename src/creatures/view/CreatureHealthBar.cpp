/*
 * Keeps a progress bar above its parent node and turned to a fixed, camera-derived rotation.
 * Instantiate makes the bar from a template, and Init then captures the rotation and sets the
 * first rate. After that SetRate changes what is shown, while LateUpdate renews the placement.
 */
#include "creatures/view/CreatureHealthBar.h"

#include <vector>

#include "creatures/view/CreatureMath.h"
#include "creatures/view/KnownFields.h"
#include "platform/log/Log.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "presentation/bars/ProgressBar.h"

namespace lf {

void CreatureHealthBar::Configure(const ComponentConfig& config) {
  CheckKnownFields(config.fields(), {"view"});
  config.NodeReference("view", [this](Node* node) {
    view = node ? node->GetComponentInChildren<ProgressBar>(true) : nullptr;
  });
}

void CreatureHealthBar::Awake() {
  if (!view) view = node().GetComponentInChildren<ProgressBar>(true);
}

CreatureHealthBar* CreatureHealthBar::Instantiate(Runtime& runtime, const std::string& templateName, Node& parent) {
  Node* copy = runtime.Instantiate(templateName, parent.position(), parent.rotation(), &parent);
  if (!copy) return nullptr;
  auto* bar = copy->GetComponent<CreatureHealthBar>();
  if (!bar) {
    Log::Info("Template " + templateName + " has no CreatureHealthBar");
    copy->Destroy();
  }
  // Null here also covers the copy destroyed just above, so callers must check the result.
  return bar;
}

bool CreatureHealthBar::FindCameraRotation() {
  // The main camera: the first one that draws to the screen.
  std::vector<CameraComponent*> cameras;
  runtime().scene().FindComponents(cameras);
  for (CameraComponent* camera : cameras) {
    if (camera->targetSize) continue;
    defaultRotation_ = creature_math::LookRotation(-camera->node().forward());
    facingFound_ = true;
    return true;
  }
  return false;
}

void CreatureHealthBar::Init(float healthRate) {
  FindCameraRotation();
  SetRate(healthRate);
}

void CreatureHealthBar::SetRate(float value) {
  rate_ = value;
  if (ProgressBar* bar = view.Get()) {
    // The comparison is exact: 0.999 shows the bar, 1 hides it, and 0 leaves it visible with no
    // progress.
    bar->SetVisible(value != 1.0f);
    bar->SetProgress(value);
  }
}

void CreatureHealthBar::Remove() {
  node().SetParent(nullptr);
  node().Destroy();
}

void CreatureHealthBar::LateUpdate(float /*deltaTime*/) {
  // World position, not local: a holder at (3, 0, 5) with the default offset puts the bar at (3,
  // 2.2, 5).
  if (Node* holder = parent()) SetPosition(holder->position() + offset);
  // A camera set up after the bar is looked for once more, at the bar's first frame.
  if (!facingFound_ && !triedAgain_) {
    triedAgain_ = true;
    FindCameraRotation();
  }
  // Set again each frame because the parent's turning would otherwise carry the bar round with it.
  if (ProgressBar* bar = view.Get()) bar->SetRotation(defaultRotation_);
}

}  // namespace lf

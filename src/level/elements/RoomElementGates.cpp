/*
 * Lets a stage close gates and later open them. The view is created hidden; true shows it and
 * closes the navigation obstacle, and the following false plays the opening and frees the way when
 * the animation ends. A false that comes before any true only hides the view.
 */
#include "level/elements/RoomElementGates.h"

#include "level/elements/ElementView.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {

void GatesView::Trigger() {
  PlayWorldSound(audioSource.Get());
  // The obstacle stays closed until the animation ends, so the way does not open for navigation
  // while the gates still move.
  const auto release = [view = Weak<GatesView>(this)] {
    if (GatesView* self = view.Get()) {
      if (NavObstacle* obstacle = self->navMeshObstacle.Get()) obstacle->SetClosed(false);
    }
  };
  if (ElementAnimation* animation = openAnimation.Get()) {
    animation->Play(release);
  } else {
    release();
  }
}

void GatesView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("openAnimation", [this, f](Node* node) {
    openAnimation = node->GetComponent<ElementAnimation>();
    if (!openAnimation) f.FieldError("openAnimation", "the node \"" + node->name() + "\" has no element animation");
  });
  config.NodeReference("navMeshObstacle", [this, f](Node* node) {
    navMeshObstacle = node->GetComponent<NavObstacle>();
    if (!navMeshObstacle) f.FieldError("navMeshObstacle", "the node \"" + node->name() + "\" has no NavObstacle");
  });
  ReadElementSound(config, audioSource);
}

void RoomElementGates::Init() {
  // A second call keeps the view already made instead of adding another.
  if (view_ || prefab.empty()) return;
  view_ = CreateView<GatesView>(*this, prefab);
  if (GatesView* view = view_.Get()) view->node().SetActive(false);
}

void RoomElementGates::SetStageTrigger(bool value) {
  GatesView* view = view_.Get();
  if (value) {
    isTriggered_ = true;
    if (view) {
      view->node().SetActive(true);
      if (NavObstacle* obstacle = view->navMeshObstacle.Get()) obstacle->SetClosed(true);
    }
  } else if (isTriggered_) {
    // Trigger leaves the view active, so the opened gates remain shown.
    if (view) view->Trigger();
  } else if (view) {
    view->node().SetActive(false);
  }
}

void RoomElementGates::Configure(const ComponentConfig& config) { prefab = config.fields().String("prefab", prefab); }

}  // namespace lf

/*
 * Carries a door from the hero's use to the owner's answer. Interact spends the door, opens the
 * view and passes it a finish step; Finish then asks the callback with the door's side, and a
 * refusal makes the door usable again. The finish step may run inside Interact or later, when the
 * animation ends, so opened_ and announced_ record how far the use has got and whether the hero
 * must be told of a cancellation.
 */
#include "level/elements/Door.h"

#include <glm/geometric.hpp>

#include "level/elements/Destination.h"
#include "level/elements/ElementView.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/effects/WorldSound.h"
#include "presentation/animations/ElementAnimation.h"

namespace lf {
namespace {

constexpr float EQUAL_DOT = 1e-5f;

}  // namespace

void DoorView::Awake() {
  if (Node* locked = lockedView.Get()) locked->SetActive(false);
}

void DoorView::Open(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  if (ElementAnimation* animation = openAnimation.Get()) {
    animation->Play(std::move(callback));
  } else if (callback) {
    callback();
  }
}

void DoorView::Lock() {
  if (Node* locked = lockedView.Get()) locked->SetActive(true);
}

void DoorView::Unlock() {
  if (Node* locked = lockedView.Get()) locked->SetActive(false);
}

void DoorView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  config.NodeReference("openAnimation", [this, f](Node* node) {
    openAnimation = node->GetComponent<ElementAnimation>();
    if (!openAnimation) f.FieldError("openAnimation", "the node \"" + node->name() + "\" has no element animation");
  });
  config.NodeReference("lockedView", [this](Node* node) { lockedView = node; });
  ReadElementSound(config, audioSource);
}

Direction Door::direction() const {
  const glm::vec3 axis = forward();
  Direction best = Direction::Up;
  float bestDot = glm::dot(axis, DirectionAxis(Direction::Up));
  // With a door turned 45 degrees between Up and Right both dots are about 0.7071, so Right does
  // not beat Up by the margin and Up stays.
  for (Direction d : {Direction::Right, Direction::Down, Direction::Left}) {
    const float dot = glm::dot(axis, DirectionAxis(d));
    // Equal within rounding: a door turned exactly half-way keeps the earlier side.
    if (dot > bestDot + EQUAL_DOT) {
      bestDot = dot;
      best = d;
    }
  }
  return best;
}

void Door::Init(Callback callback) {
  callback_ = std::move(callback);
  if (!prefab.empty() && !view_) view_ = CreateView<DoorView>(*this, prefab);
}

void Door::Lock(bool value) {
  locked_ = value;
  if (DoorView* view = view_.Get()) value ? view->Lock() : view->Unlock();
}

void Door::Interact(Node& hero) {
  // Both flags are set before the view opens, because finish can run inside that call and a
  // refusal there must find the door spent but not yet announced.
  opened_ = true;
  announced_ = false;
  user_ = Weak<Node>(&hero);
  // Held weakly, since the door may be destroyed while the animation plays.
  const auto finish = [door = Weak<Door>(this)] {
    if (Door* self = door.Get()) self->Finish();
  };
  if (DoorView* view = view_.Get()) {
    view->Open(finish);
  } else {
    finish();
  }
  if (!opened_) return;  // refused at once: the hero never started to leave
  announced_ = true;
  if (auto* user = hero.GetComponent<ElementUser>()) user->OnRelocating(false);
}

void Door::Finish() {
  // Without a callback the door stays spent; only an answer of false goes on.
  if (!callback_ || callback_(direction())) return;
  opened_ = false;
  // Refused after the hero was told it is leaving: it may act again.
  Node* hero = user_.Get();
  if (announced_ && hero) {
    if (auto* user = hero->GetComponent<ElementUser>()) user->OnRelocationCancelled();
  }
}

void Door::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  prefab = f.String("prefab", prefab);
  point = f.Vector3("point", point);
}

}  // namespace lf

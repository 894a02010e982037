/*
 * Runs a lever's pull from the hero's use to the quest's callback. Interact marks the lever busy
 * and asks its view to turn; the view plays the sound and animation, changes the lamps and then
 * calls Finish, which flips the position. Reset uses the same view but ends in FinishReset, which
 * makes the lever usable again without telling the quest. Three flags carry the state:
 * isTriggered_ bars use, isTurnedOn_ is the position and moving_ marks a turn in progress.
 */
#include "level/mechanisms/QuestRoomLever.h"

#include <algorithm>

#include "level/elements/ElementView.h"
#include "level/rooms/Location.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {
namespace {

void ReadAnimation(const ComponentConfig& config, std::string_view key, Weak<ElementAnimation>& target) {
  // The key is copied into the callback so that it does not depend on the caller's string.
  config.NodeReference(key, [&target, f = config.fields(), key = std::string(key)](Node* node) {
    target = node->GetComponent<ElementAnimation>();
    if (!target) f.FieldError(key, "the node \"" + node->name() + "\" has no element animation");
  });
}

}  // namespace

void QuestRoomLeverView::TurnOn(std::function<void()> callback) { Turn(turnOnAnimation.Get(), true, std::move(callback)); }

void QuestRoomLeverView::TurnOff(std::function<void()> callback) {
  Turn(turnOffAnimation.Get(), false, std::move(callback));
}

void QuestRoomLeverView::Turn(ElementAnimation* animation, bool on, std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  // Lamps change before the callback, so the quest sees the finished position. The weak handle
  // lets the callback run even when the view has gone.
  auto turned = [view = Weak<QuestRoomLeverView>(this), on, callback = std::move(callback)] {
    if (QuestRoomLeverView* self = view.Get()) self->ShowPosition(on);
    if (callback) callback();
  };
  if (animation) {
    animation->Play(std::move(turned));
  } else {
    turned();
  }
}

void QuestRoomLeverView::ShowPosition(bool on) {
  if (Node* lamp = onLamp.Get()) lamp->SetActive(on);
  if (Node* lamp = offLamp.Get()) lamp->SetActive(!on);
}

bool QuestRoomLeverView::isPlaying() const {
  const ElementAnimation* on = turnOnAnimation.Get();
  const ElementAnimation* off = turnOffAnimation.Get();
  return (on && on->isPlaying()) || (off && off->isPlaying());
}

void QuestRoomLeverView::Configure(const ComponentConfig& config) {
  ReadAnimation(config, "turnOnAnimation", turnOnAnimation);
  ReadAnimation(config, "turnOffAnimation", turnOffAnimation);
  config.NodeReference("onLamp", [this](Node* node) { onLamp = node; });
  config.NodeReference("offLamp", [this](Node* node) { offLamp = node; });
  ReadElementSound(config, audioSource);
}

void QuestRoomLever::Init(Location& room, Callback onInteract, Callback onTriggered) {
  onInteract_ = std::move(onInteract);
  onTriggered_ = std::move(onTriggered);
  // A repeated Init replaces the callbacks but keeps the existing view.
  if (!view_ && !prefab.empty()) view_ = CreateView<QuestRoomLeverView>(*this, prefab);
  watch_.Watch(&room);
  // A room lists the elements it holds when it is built; a lever it already knows joins once.
  const std::vector<InteractableElement*> known = room.GetElements();
  if (std::find(known.begin(), known.end(), this) == known.end()) room.AddElement(*this);
}

bool QuestRoomLever::interactable() const { return !isTriggered_ && !moving_ && !watch_.left(); }

void QuestRoomLever::Interact(Node& /*hero*/) {
  // The hero's search may hold a lever that was just disabled: a refused use changes nothing.
  if (!interactable()) return;
  // Both flags are set before the view is asked to turn, because a view without an animation
  // finishes inside that call and Finish ignores a lever that is not moving.
  isTriggered_ = true;
  moving_ = true;
  auto finish = [lever = Weak<QuestRoomLever>(this)] {
    if (QuestRoomLever* self = lever.Get()) self->Finish();
  };
  if (QuestRoomLeverView* view = view_.Get()) {
    // The position flips only in Finish, so isTurnedOn_ still holds the old one here and selects
    // the opposite turn.
    isTurnedOn_ ? view->TurnOff(std::move(finish)) : view->TurnOn(std::move(finish));
  }
  // onInteract runs after the turn has begun, as the quests expect; a lever without a view ends
  // its turn right after it.
  if (onInteract_ && !watch_.left()) onInteract_(*this);
  if (!view_) Finish();
}

void QuestRoomLever::Finish() {
  // Guards against a second end of the same turn, which would flip the position back.
  if (!moving_) return;
  moving_ = false;
  isTurnedOn_ = !isTurnedOn_;
  // The state is settled before this call, so the quest may call Reset from inside it.
  if (onTriggered_ && !watch_.left()) onTriggered_(*this);
}

void QuestRoomLever::Reset() {
  // A lever in mid-turn is left to finish its turn.
  if (!isTurnedOn_ || moving_) return;
  isTriggered_ = true;
  moving_ = true;
  if (QuestRoomLeverView* view = view_.Get()) {
    view->TurnOff([lever = Weak<QuestRoomLever>(this)] {
      if (QuestRoomLever* self = lever.Get()) self->FinishReset();
    });
  } else {
    FinishReset();
  }
}

void QuestRoomLever::FinishReset() {
  moving_ = false;
  isTriggered_ = false;
  isTurnedOn_ = false;
}

void QuestRoomLever::Configure(const ComponentConfig& config) { prefab = config.fields().String("prefab", prefab); }

}  // namespace lf

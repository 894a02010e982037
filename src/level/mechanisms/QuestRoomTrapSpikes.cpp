/*
 * Runs a firing as a chain of callbacks: Update starts the rise, Strike hits at the top and starts
 * the sinking, and Down resets the timer. Without a view or its animations the steps follow each
 * other directly, so a whole firing can pass within one Update. isPlaying_ is set throughout the
 * chain and keeps the timer still.
 */
#include "level/mechanisms/QuestRoomTrapSpikes.h"

#include "level/elements/ElementView.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {
namespace {

// done has to run even without an animation, or the chain would stall with isPlaying_ set and the
// trap would not fire again.
void Run(ElementAnimation* animation, std::function<void()> done) {
  if (animation) {
    animation->Play(std::move(done));
  } else if (done) {
    done();
  }
}

}  // namespace

void QuestRoomTrapSpikesView::Show(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  Run(showAnimation.Get(), std::move(callback));
}

void QuestRoomTrapSpikesView::Hide(std::function<void()> callback) { Run(hideAnimation.Get(), std::move(callback)); }

void QuestRoomTrapSpikesView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const auto animation = [&f](std::string_view key, Weak<ElementAnimation>& target) {
    return [f, key = std::string(key), &target](Node* node) {
      target = node->GetComponent<ElementAnimation>();
      if (!target) f.FieldError(key, "the node \"" + node->name() + "\" has no element animation");
    };
  };
  config.NodeReference("showAnimation", animation("showAnimation", showAnimation));
  config.NodeReference("hideAnimation", animation("hideAnimation", hideAnimation));
  ReadElementSound(config, audioSource);
}

void QuestRoomTrapSpikes::Start() {
  if (!view_ && !prefab.empty()) view_ = CreateView<QuestRoomTrapSpikesView>(*this, prefab);
  QuestRoomTrap::Start();
}

void QuestRoomTrapSpikes::Update(float deltaTime) {
  if (isPlaying_ || disabled_ || stopped()) return;
  timer_ += deltaTime;
  if (timer_ < cooldown) return;
  // Must be set before the rise starts. Without a view, atTop runs through Strike to Down before
  // Update returns, and setting the flag afterwards would undo Down's reset.
  isPlaying_ = true;
  auto atTop = [trap = Weak<QuestRoomTrapSpikes>(this)] {
    if (QuestRoomTrapSpikes* self = trap.Get()) self->Strike();
  };
  if (QuestRoomTrapSpikesView* view = view_.Get()) {
    view->Show(std::move(atTop));
  } else {
    atTop();
  }
}

void QuestRoomTrapSpikes::Strike() {
  // If the room was removed during the rise, the blow is left out but the spikes still sink.
  // disabled_ is not consulted, so a trap disarmed mid-rise still strikes.
  if (!stopped()) Hit();
  auto down = [trap = Weak<QuestRoomTrapSpikes>(this)] {
    if (QuestRoomTrapSpikes* self = trap.Get()) self->Down();
  };
  if (QuestRoomTrapSpikesView* view = view_.Get()) {
    view->Hide(std::move(down));
  } else {
    down();
  }
}

void QuestRoomTrapSpikes::Down() {
  // The wait counts from here, so animation time adds to the period: cooldown 1 with half a second
  // up and half a second down gives a strike about every 2 seconds.
  timer_ = 0.0f;
  isPlaying_ = false;
}

void QuestRoomTrapSpikes::Configure(const ComponentConfig& config) {
  QuestRoomTrap::Configure(config);
  prefab = config.fields().String("prefab", prefab);
}

}  // namespace lf

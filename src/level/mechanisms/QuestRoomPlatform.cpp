/*
 * Show and Hide each begin a move, guarded by moving_, and give the animation a completion that
 * ends in EndMove. A request made during a move is kept in pending_, where the latest one replaces
 * any earlier one, and EndMove replays it. The walkable state decides whether a request has
 * anything to do; it lives in the obstacle when there is one and otherwise in a flag.
 */
#include "level/mechanisms/QuestRoomPlatform.h"

#include "level/elements/ElementView.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {

bool QuestRoomPlatform::walkable() const {
  if (const NavObstacle* obstacle = navMeshObstacle.Get()) return !obstacle->closed();
  return shownWithoutObstacle_;
}

void QuestRoomPlatform::SetWalkable(bool value) {
  if (NavObstacle* obstacle = navMeshObstacle.Get()) obstacle->SetClosed(!value);
  // Written even when an obstacle exists, so walkable() still has the last state to report if the
  // obstacle goes away.
  shownWithoutObstacle_ = value;
}

void QuestRoomPlatform::Show() {
  if (moving_) {
    pending_ = 1;
    return;
  }
  if (walkable()) return;
  moving_ = true;
  PlayWorldSound(audioSource.Get());
  auto risen = [platform = Weak<QuestRoomPlatform>(this)] {
    if (QuestRoomPlatform* self = platform.Get()) {
      // The surface must open before EndMove, because EndMove may run a queued Hide, and Hide
      // returns at once while the platform is not walkable.
      self->SetWalkable(true);
      self->EndMove();
    }
  };
  if (ElementAnimation* animation = showAnimation.Get()) {
    animation->Play(std::move(risen));
  } else {
    risen();
  }
}

void QuestRoomPlatform::Hide() {
  if (moving_) {
    pending_ = -1;
    return;
  }
  if (!walkable()) return;
  SetWalkable(false);
  moving_ = true;
  PlayWorldSound(audioSource.Get());
  auto sunk = [platform = Weak<QuestRoomPlatform>(this)] {
    if (QuestRoomPlatform* self = platform.Get()) self->EndMove();
  };
  if (ElementAnimation* animation = hideAnimation.Get()) {
    animation->Play(std::move(sunk));
  } else {
    sunk();
  }
}

void QuestRoomPlatform::EndMove() {
  moving_ = false;
  // moving_ is already false here, otherwise the replayed Show or Hide would only queue itself
  // again. Show, Hide, Show during one rise leaves 1, and the replayed Show then finds the
  // platform walkable and does nothing.
  const int next = std::exchange(pending_, 0);
  if (next > 0) Show();
  if (next < 0) Hide();
}

void QuestRoomPlatform::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const auto animation = [&f](std::string_view key, Weak<ElementAnimation>& target) {
    return [f, key = std::string(key), &target](Node* node) {
      target = node->GetComponent<ElementAnimation>();
      if (!target) f.FieldError(key, "the node \"" + node->name() + "\" has no element animation");
    };
  };
  config.NodeReference("showAnimation", animation("showAnimation", showAnimation));
  config.NodeReference("hideAnimation", animation("hideAnimation", hideAnimation));
  config.NodeReference("navMeshObstacle", [this, f](Node* node) {
    navMeshObstacle = node->GetComponent<NavObstacle>();
    if (!navMeshObstacle) f.FieldError("navMeshObstacle", "the node \"" + node->name() + "\" has no NavObstacle");
  });
  ReadElementSound(config, audioSource);
}

}  // namespace lf

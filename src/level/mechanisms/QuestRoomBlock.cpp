/*
 * Raises and lowers a block, keeping the walkable surface in step with the movement.
 * SetStageTrigger records the wanted state and StartMove plays the matching animation through the
 * view; its end reaches EndMove, which either turns back or reports to the quest. At most one move
 * runs at a time. Completion callbacks hold weak handles, so an animation may outlast the block or
 * its view.
 */
#include "level/mechanisms/QuestRoomBlock.h"

#include "level/elements/ElementView.h"
#include "platform/nav_agents/NavObstacle.h"
#include "platform/scene/ComponentConfig.h"
#include "presentation/animations/ElementAnimation.h"
#include "presentation/effects/WorldSound.h"

namespace lf {
namespace {

void Run(ElementAnimation* animation, std::function<void()> done) {
  if (animation) {
    animation->Play(std::move(done));
  } else {
    // Without an animation the move ends inside this call, before Show or Hide returns.
    done();
  }
}

}  // namespace

void QuestRoomBlockView::Show(std::function<void()> callback) {
  SetObstacle(true);
  PlayWorldSound(audioSource.Get());
  Run(showAnimation.Get(), std::move(callback));
}

void QuestRoomBlockView::Hide(std::function<void()> callback) {
  PlayWorldSound(audioSource.Get());
  // The way opens before the callback runs, so the receiver already finds it free. If the view has
  // gone, only the callback is run.
  Run(hideAnimation.Get(), [view = Weak<QuestRoomBlockView>(this), callback = std::move(callback)] {
    if (QuestRoomBlockView* self = view.Get()) self->SetObstacle(false);
    if (callback) callback();
  });
}

void QuestRoomBlockView::SetObstacle(bool closed) {
  if (NavObstacle* obstacle = navMeshObstacle.Get()) obstacle->SetClosed(closed);
}

void QuestRoomBlockView::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  const auto animation = [&f](std::string_view key, Weak<ElementAnimation>& target) {
    // The callback keeps its own copies of the reader and key, while target still refers to a
    // member of this view.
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

void QuestRoomBlock::Init(std::function<void()> callback) {
  callback_ = std::move(callback);
  if (!view_ && !prefab.empty()) {
    view_ = CreateView<QuestRoomBlockView>(*this, prefab);
    // A lowered block leaves the way free.
    if (QuestRoomBlockView* view = view_.Get()) view->SetObstacle(false);
  }
  watch_.Watch(OwningLocation(*this));
}

void QuestRoomBlock::SetStageTrigger(bool value) {
  if (value == target_) return;
  target_ = value;
  if (!moving_) StartMove();
}

void QuestRoomBlock::StartMove() {
  // Set before the move starts, because done may run at once and clear it; set afterwards, it
  // would stay true and block later moves.
  moving_ = true;
  auto done = [block = Weak<QuestRoomBlock>(this)] {
    if (QuestRoomBlock* self = block.Get()) self->EndMove();
  };
  QuestRoomBlockView* view = view_.Get();
  if (target_) {
    view ? view->Show(std::move(done)) : done();
  } else {
    view ? view->Hide(std::move(done)) : done();
  }
}

void QuestRoomBlock::EndMove() {
  moving_ = false;
  isTriggered_ = !isTriggered_;
  // Raised, then asked down halfway: isTriggered_ becomes true while target_ is false, so a second
  // move starts, and only its end calls back.
  if (isTriggered_ != target_) {
    StartMove();  // asked back while it moved
    return;
  }
  if (callback_ && !watch_.left()) callback_();
}

void QuestRoomBlock::Configure(const ComponentConfig& config) { prefab = config.fields().String("prefab", prefab); }

}  // namespace lf

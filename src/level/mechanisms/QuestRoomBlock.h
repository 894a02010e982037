// A block that rises out of the floor to bar a path and sinks back: raised, it cuts the walkable
// surface; each finished move calls back once (the temple's levers wait for it).
#pragma once

#include <functional>
#include <string>

#include "level/elements/RoomElement.h"
#include "level/mechanisms/MechanismRoomWatch.h"

namespace lf {

class AudioSource;
class ElementAnimation;
class NavObstacle;

class QuestRoomBlockView : public Component {
 public:
  Weak<ElementAnimation> showAnimation;
  Weak<ElementAnimation> hideAnimation;
  Weak<AudioSource> audioSource;  // may be empty
  Weak<NavObstacle> navMeshObstacle;

  // Closes the obstacle at once, plays the sound and the rise; callback when it has risen.
  void Show(std::function<void()> callback);
  // Plays the sound and the sinking; when it has sunk, opens the obstacle, then callback.
  void Hide(std::function<void()> callback);
  // Placed at once: raised (obstacle closed) or lowered (open), without sound or animation.
  void SetObstacle(bool closed);
  void Configure(const ComponentConfig& config) override;
};

class QuestRoomBlock : public RoomElement {
 public:
  std::string prefab;  // the QuestRoomBlockView template, or "" for none

  // Keeps callback (may be empty) and makes the view under the block. A block starts lowered.
  void Init(std::function<void()> callback);
  // true raises the block, false lowers it. A block asked for the state it has, or is already
  // moving to, does nothing; asked for the other state while moving, it finishes the move, then
  // turns back, and calls back once, when it has come to rest.
  void SetStageTrigger(bool value) override;

  // The block stands raised (its last move up has ended).
  bool isTriggered() const { return isTriggered_; }
  bool isMoving() const { return moving_; }
  QuestRoomBlockView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 private:
  void StartMove();
  void EndMove();

  std::function<void()> callback_;
  Weak<QuestRoomBlockView> view_;
  MechanismRoomWatch watch_;
  bool isTriggered_ = false;
  bool target_ = false;  // the state asked for last
  bool moving_ = false;
};

}  // namespace lf

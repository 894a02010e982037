// A platform that rises out of lava to be walked on and sinks back. Hidden, an obstacle cuts it out
// of the walkable surface; shown, the obstacle opens once it has fully risen. Hiding takes the
// surface away before the platform starts to sink, so nobody steps onto a sinking platform.
#pragma once

#include "core/object/AObject.h"

namespace lf {

class AudioSource;
class ElementAnimation;
class NavObstacle;

class QuestRoomPlatform : public AObject {
 public:
  Weak<ElementAnimation> showAnimation;
  Weak<ElementAnimation> hideAnimation;
  Weak<NavObstacle> navMeshObstacle;
  Weak<AudioSource> audioSource;  // may be empty: played as it starts to rise or sink

  // Only when not walkable: rises, and is walkable once it has risen.
  void Show();
  // Only when walkable: not walkable at once, then sinks.
  void Hide();

  // The obstacle is open: units may walk on it. A platform without an obstacle counts as hidden
  // until it has been shown.
  bool walkable() const;
  bool isMoving() const { return moving_; }
  void Configure(const ComponentConfig& config) override;

 private:
  void SetWalkable(bool value);
  void EndMove();

  bool moving_ = false;
  bool shownWithoutObstacle_ = false;
  // Asked for while a move ran: 1 show, -1 hide, 0 nothing. Played when the move ends, so the two
  // animations never run together.
  int pending_ = 0;
};

}  // namespace lf

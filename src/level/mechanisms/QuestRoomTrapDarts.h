// A dart launcher in a wall: fires one dart from its view's fire point whenever its quest calls
// Trigger (a wrong lever in the dungeon quest); the dart flies and strikes by itself.
#pragma once

#include <string>

#include "core/object/AObject.h"

namespace lf {

class AudioSource;
class Mount;

class QuestRoomTrapDartsView : public Component {
 public:
  Weak<Node> firePoint;           // the view's own node when none is set
  Weak<AudioSource> audioSource;  // may be empty

  // Plays the sound.
  void Fire();
  void Configure(const ComponentConfig& config) override;
};

class QuestRoomTrapDarts : public AObject {
 public:
  float damage = 1.0f;
  std::string prefab;       // the QuestRoomTrapDartsView template, or "" for none
  std::string mountPrefab;  // a Mount template (the dart)

  // A dart at the fire point (the trap's own placement without a view), under the trap's node,
  // given `damage`. The dart, or nothing when its template cannot be made or the trap is going.
  Mount* Trigger();

  QuestRoomTrapDartsView* view() const { return view_.Get(); }
  void Configure(const ComponentConfig& config) override;

 protected:
  void Start() override;

 private:
  void MakeView();

  Weak<QuestRoomTrapDartsView> view_;
  bool viewMade_ = false;
};

}  // namespace lf

// Plays a promotional sequence in the running scene: counts real (unscaled) time, so a time clip
// that slows the game does not slow the sequence, starts each clip at its start and gives it every
// frame until its end (a last frame at the very end, so an eased clip ends on its final value).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "presentation/timeline/TimelineSequence.h"

namespace lf {

class TimelineDirector : public Component {
 public:
  bool quitAtEnd = false;  // the app quits once the sequence is over

  // Starts the sequence from its beginning (the clips starting at 0 start now).
  void Play(TimelineSequence sequence);
  float time() const { return time_; }
  bool finished() const { return playing_ && time_ >= sequence_.length(); }

  // Advances by `seconds` (Update does with the frame's unscaled time).
  void Advance(float seconds);

 protected:
  void Update(float deltaTime) override;

 private:
  TimelineSequence sequence_;
  std::vector<bool> started_;
  std::vector<bool> ended_;
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace lf

/*
 * Drives a sequence's clips from one running clock. Play resets the clock and the per-clip flags,
 * then Update feeds Advance, which resolves, starts, runs and ends each clip in list order. The
 * flags share the clips' indexes, so they are resized together.
 */
#include "presentation/timeline/TimelineDirector.h"

#include <algorithm>

#include "platform/scene/Runtime.h"

namespace lf {

void TimelineDirector::Play(TimelineSequence sequence) {
  sequence_ = std::move(sequence);
  started_.assign(sequence_.clips.size(), false);
  ended_.assign(sequence_.clips.size(), false);
  time_ = 0.0f;
  playing_ = true;
  Advance(0.0f);
}

void TimelineDirector::Update(float /*deltaTime*/) {
  if (playing_) Advance(runtime().time().unscaledDeltaTime);
}

void TimelineDirector::Advance(float seconds) {
  time_ += seconds;
  for (std::size_t i = 0; i < sequence_.clips.size(); ++i) {
    TimelineClip& clip = *sequence_.clips[i];
    if (ended_[i] || time_ < clip.start) continue;
    if (!started_[i]) {
      started_[i] = true;
      // Resolved as it starts: the scene's objects made at its start (the display, creatures) exist.
      clip.Resolve(runtime());
      clip.OnStart(runtime());
    }
    const float end = clip.start + clip.duration;
    // A clip from 2 to 3 seconds has share 0.5 at 2.5. If a frame jumps from 1.9 to 3.2, it
    // starts, gets share 1 and ends in one pass.
    const float share = clip.duration > 0.0f ? std::min(1.0f, (time_ - clip.start) / clip.duration) : 1.0f;
    clip.OnFrame(runtime(), share);
    if (time_ >= end) ended_[i] = true;
  }
  if (quitAtEnd && finished()) runtime().Quit();
}

}  // namespace lf

/*
 * Computes a track's end in beats: start 4, repeat 2 and notes totalling 8 give 20.
 */
#include "platform/audio/SoundRecipe.h"

namespace lf {

float MusicTrack::LengthBeats() const {
  float beats = 0.0f;
  for (const NoteEvent& note : notes) beats += note.beats;
  return start + static_cast<float>(repeat) * beats;
}

}  // namespace lf

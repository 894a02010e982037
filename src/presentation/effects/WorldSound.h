// A scene object's one-off sound that outlives the object: the clip of its source played once on
// the audio service itself, at the source's volume and pitch. A chest is removed as its loot comes
// out and a room goes once its door has opened; a sound on their own source would stop with them.
#pragma once

namespace lf {

class AudioSource;

// Nothing without a source, a clip or an audio service. The sound manager is found first, since it
// loads the clips a source names.
void PlayWorldSound(AudioSource* source);

}  // namespace lf

// The music channels of the sound manager: each track is a looping source heard in its own mixer
// snapshot. A new theme goes to the next track in turn and the mixer cross-fades to it, while the
// theme before keeps running unheard, so going back fades it in where it had got to.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioHandles.h"
#include "platform/scene/Weak.h"
#include "presentation/sound/AudioSource.h"

namespace lf {

class AudioService;
class JsonReader;
class Node;

class TrackSystem {
 public:
  // A clip by name when it is ready; nothing while it is still being made or when there is none.
  using ClipLookup = std::function<std::optional<ClipHandle>(std::string_view)>;

  class Track {
   public:
    // Configured: the snapshot in which this track is heard and the others are faded out, and the
    // track's own source.
    std::string snapshot;
    Weak<AudioSource> audioSource;
    // Where audioSource is, relative to the manager's node ("" is the node itself).
    std::string audioSourcePath;

    // The theme the track holds ("" for none), also while its clip is still being made.
    const std::string& audioClip() const { return clip_; }
    bool loop() const { return loop_; }
    bool disabled() const { return disable_; }

    // Stops the source, gives it the clip and the loop flag, starts it unless music is off, then
    // moves the mixer to this track's snapshot over `transitionTime`.
    void Set(std::string clip, bool loop, float transitionTime, AudioService& audio, const ClipLookup& clips);
    void Transit(AudioService& audio, float transitionTime) const;
    // Off stops the source; on starts it again when it holds a clip.
    void SetEnable(bool value);
    // A clip made after the track asked for it: the track takes and starts it if it still wants it.
    void OnClipReady(std::string_view name, ClipHandle clip);

   private:
    std::string clip_;
    bool loop_ = true;
    bool disable_ = false;
  };

  // Configured; normally two tracks.
  std::vector<Track> tracks;
  float transitionTime = 1.0f;

  // The service and the clip lookup the tracks play through; set by the manager before any use.
  void Bind(AudioService& audio, ClipLookup clips);

  // Nothing when the active track already holds `clip` (the theme keeps playing, no restart);
  // otherwise the next track in turn takes it and the mixer cross-fades to that track.
  void SetTrack(std::string_view clip, bool loop);
  // The next track in turn (with two tracks, the one that held the theme before the last
  // SetTrack) is faded back in, its clip untouched.
  void ResumePreviousTrack();
  void SetEnable(bool value);
  void OnClipReady(std::string_view name, ClipHandle clip);

  const Track* activeTrack() const { return active_ ? &tracks[*active_] : nullptr; }
  int trackIndex() const { return trackIndex_; }

  // {"transitionTime": 1, "tracks": [{"snapshot": "Track1", "audioSource": "Track1"}, ...]}, where
  // "audioSource" is the path of a node with an AudioSource below the manager's node.
  void Read(const JsonReader& reader);
  // Finds each track's source below `root`; one log line for each that is missing.
  void ResolveSources(const Node& root);

 private:
  // The next track in turn; trackIndex only grows.
  std::size_t Next();

  AudioService* audio_ = nullptr;
  ClipLookup clips_;
  std::optional<std::size_t> active_;
  int trackIndex_ = 0;
};

}  // namespace lf

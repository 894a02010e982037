// Music tracks cross-faded by mixer snapshots.
#include "presentation/sound/TrackSystem.h"

#include "platform/audio/AudioService.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "presentation/sound/SoundFields.h"

namespace lf {

// Sends each new theme to the next track in turn and lets the mixer fade to that track's snapshot,
// leaving the earlier track's source running. SetTrack and ResumePreviousTrack both advance
// through Next, but only SetTrack changes a clip. Both do nothing until Bind has supplied the
// audio service and there is at least one track. A theme that is not ready leaves its source
// without a clip until OnClipReady brings it.
void TrackSystem::Track::Set(std::string clip, bool loop, float time, AudioService& audio, const ClipLookup& clips) {
  clip_ = std::move(clip);
  loop_ = loop;
  if (AudioSource* source = audioSource.Get()) {
    source->Stop();
    // A clip still being made is given to the track when it is ready (OnClipReady).
    source->SetClip(clip_.empty() || !clips ? std::nullopt : clips(clip_));
    source->SetLoop(loop_);
    if (!disable_) source->Play();
  }
  Transit(audio, time);
}

void TrackSystem::Track::Transit(AudioService& audio, float time) const { audio.TransitionTo(snapshot, time); }

void TrackSystem::Track::SetEnable(bool value) {
  disable_ = !value;
  AudioSource* source = audioSource.Get();
  if (!source) return;
  if (disable_) {
    source->Stop();
  } else if (source->currentClip()) {
    source->Play();
  }
}

void TrackSystem::Track::OnClipReady(std::string_view name, ClipHandle clip) {
  AudioSource* source = audioSource.Get();
  // The track may have been given another theme while this one was being made, or may already hold
  // a clip; restarting it would then be wrong.
  if (!source || clip_ != name || source->currentClip()) return;
  source->SetClip(clip);
  source->SetLoop(loop_);
  if (!disable_) source->Play();
}

void TrackSystem::Bind(AudioService& audio, ClipLookup clips) {
  audio_ = &audio;
  clips_ = std::move(clips);
}

std::size_t TrackSystem::Next() {
  // Needs at least one track, which both callers check. With two tracks, trackIndex_ 0, 1, 2 gives
  // tracks 0, 1, 0.
  const std::size_t index = static_cast<std::size_t>(trackIndex_) % tracks.size();
  ++trackIndex_;
  active_ = index;
  return index;
}

void TrackSystem::SetTrack(std::string_view clip, bool loop) {
  if (tracks.empty() || !audio_) return;
  // Compares the wanted name, not the source's clip, so asking again for a theme still being made
  // does not move to another track.
  if (const Track* active = activeTrack(); active && active->audioClip() == clip) return;
  tracks[Next()].Set(std::string(clip), loop, transitionTime, *audio_, clips_);
}

void TrackSystem::ResumePreviousTrack() {
  if (tracks.empty() || !audio_) return;
  // With theme A on track 0 and B on track 1, this returns to A; a second call goes on to B.
  tracks[Next()].Transit(*audio_, transitionTime);
}

void TrackSystem::SetEnable(bool value) {
  for (Track& track : tracks) track.SetEnable(value);
}

void TrackSystem::OnClipReady(std::string_view name, ClipHandle clip) {
  for (Track& track : tracks) track.OnClipReady(name, clip);
}

void TrackSystem::Read(const JsonReader& reader) {
  CheckSoundFields(reader, {"transitionTime", "tracks"});
  transitionTime = reader.Float("transitionTime", transitionTime);
  if (transitionTime < 0.0f) reader.FieldError("transitionTime", "expected seconds, 0 or more");
  tracks.clear();
  reader.Array("tracks", [&](const JsonReader& entry, std::size_t) {
    CheckSoundFields(entry, {"snapshot", "audioSource"});
    Track track;
    track.snapshot = entry.String("snapshot", "", Presence::Required);
    track.audioSourcePath = entry.String("audioSource", "", Presence::Required);
    tracks.push_back(std::move(track));
  });
}

void TrackSystem::ResolveSources(const Node& root) {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Track& track = tracks[i];
    const Node* node = root.Find(track.audioSourcePath);
    AudioSource* source = node ? node->GetComponent<AudioSource>() : nullptr;
    if (!source) {
      Log::Error(root.name() + ": trackSystem.tracks[" + std::to_string(i) + "].audioSource: no AudioSource at \"" +
                 track.audioSourcePath + "\"");
    }
    // A missing source is stored as null: the track stays in the rotation and still moves the
    // mixer, but plays nothing.
    track.audioSource = source;
  }
}

}  // namespace lf

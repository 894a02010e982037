// The game's audio: clips made from recipes, one-shot effects, looping sources, music groups in a
// mixer with snapshots and timed transitions, a master (listener) volume and mute switches for
// effects and music. Works the same over any AudioDevice; the silent one makes it testable.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioHandles.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/PcmClip.h"
#include "platform/json/JsonReader.h"

namespace lf {

enum class AudioCategory { Effects, Music };
enum class SourceState { Stopped, Playing, Paused };

struct SourceSettings {
  AudioCategory category = AudioCategory::Effects;
  std::string group;  // mixer group whose volume applies; "" for none
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

class AudioService {
 public:
  explicit AudioService(std::unique_ptr<AudioDevice> device);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  AudioDevice& device() { return *device_; }

  // Clips. A name is given once: adding or loading a name again answers the clip it already has.
  ClipHandle AddClip(std::string name, const PcmClip& clip);
  // Reads and synthesises a recipe file; the clip is named after the file ("sounds/Hit.json" is
  // "Hit"). Nothing (and the errors) for a missing or broken recipe.
  std::optional<ClipHandle> LoadClip(const std::filesystem::path& recipeFile, JsonErrors& errors);
  // Every recipe directly in the folder (content/sounds); broken ones are skipped with their errors.
  int LoadClips(const std::filesystem::path& folder, JsonErrors& errors);
  std::optional<ClipHandle> FindClip(std::string_view name) const;
  std::string_view ClipName(ClipHandle clip) const;
  float ClipSeconds(ClipHandle clip) const;

  // The mixer. Sources name a group of it; replacing the mixer applies the new volumes at once.
  void SetMixer(AudioMixer mixer);
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  bool TransitionTo(std::string_view snapshot, float seconds);

  // A one-shot effect in no group; one-shots overlap each other.
  void PlayOneShot(ClipHandle clip, float volume = 1.0f, float pitch = 1.0f);
  // A one-shot on a source: its category, group, pitch and (current) volume apply, times the scale;
  // stopping the source stops it.
  void PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale = 1.0f);

  // Sources.
  SourceHandle CreateSource(SourceSettings settings = {});
  void DestroySource(SourceHandle source);
  // A new clip stops the source.
  void SetClip(SourceHandle source, ClipHandle clip);
  ClipHandle Clip(SourceHandle source) const;
  void SetLoop(SourceHandle source, bool loop);
  void SetVolume(SourceHandle source, float volume);
  float Volume(SourceHandle source) const;
  // Applies to one-shots and plays started from now on.
  void SetPitch(SourceHandle source, float pitch);
  float Pitch(SourceHandle source) const;
  // Plays the source's clip from its start (again, when it was playing); nothing without a clip.
  void Play(SourceHandle source);
  void Stop(SourceHandle source);
  void Pause(SourceHandle source);
  void Resume(SourceHandle source);
  SourceState State(SourceHandle source) const;

  // The listener: the master volume scales everything, a muted category is silent (it keeps playing).
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  void SetMuted(AudioCategory category, bool muted);
  bool muted(AudioCategory category) const;

  // Moves transitions on, notes ended sounds and applies the volumes. Unscaled time: music keeps
  // fading while the game is paused.
  void Update(float unscaledDeltaTime);

 private:
  struct ClipEntry {
    std::string name;
    DeviceClip deviceClip;
    float seconds = 0.0f;
  };
  struct Source {
    SourceSettings settings;
    ClipHandle clip;
    DeviceVoice voice;
    SourceState state = SourceState::Stopped;
    bool alive = true;
  };
  struct OneShot {
    DeviceVoice voice;
    SourceHandle owner;
    AudioCategory category = AudioCategory::Effects;
    std::string group;
    float volume = 1.0f;  // times the owner's volume when there is one
  };

  Source* Find(SourceHandle source);
  const Source* Find(SourceHandle source) const;
  const ClipEntry* Find(ClipHandle clip) const;
  float Effective(AudioCategory category, std::string_view group, float volume) const;
  float Effective(const OneShot& shot) const;
  void ApplyVolumes();
  void StopVoice(Source& source);

  std::unique_ptr<AudioDevice> device_;
  std::vector<ClipEntry> clips_;  // by handle id - 1
  std::vector<Source> sources_;  // by handle id - 1; destroyed ones stay dead
  std::vector<OneShot> oneShots_;
  AudioMixer mixer_;
  float masterVolume_ = 1.0f;
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace lf

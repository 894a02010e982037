// Mixer groups with volumes, named snapshots of those volumes, and timed transitions between them
// (the cross-fade of music tracks). Plain logic: no device, driven by Update with unscaled time.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonReader.h"

namespace lf {

struct MixerSnapshot {
  std::string name;
  std::map<std::string, float, std::less<>> volumes;  // group -> volume; groups not named keep theirs
};

// A mixer as authored (content/sounds/mixers/*.json, see docs/sounds.md).
struct AudioMixerConfig {
  std::vector<std::pair<std::string, float>> groups;  // name and starting volume
  std::vector<MixerSnapshot> snapshots;
  std::optional<std::string> start;  // snapshot applied at once when the mixer is made

  static AudioMixerConfig Read(const JsonReader& reader);
  // Nothing when the file is missing, not JSON or has any error (all of them in `errors`).
  static std::optional<AudioMixerConfig> Load(const std::filesystem::path& file, JsonErrors& errors);
};

class AudioMixer {
 public:
  AudioMixer() = default;
  explicit AudioMixer(const AudioMixerConfig& config);

  void AddGroup(std::string name, float volume = 1.0f);
  // Every group the snapshot names must exist already.
  void AddSnapshot(MixerSnapshot snapshot);

  bool HasGroup(std::string_view group) const;
  bool HasSnapshot(std::string_view snapshot) const;
  // The group's current volume; 1 for the empty name (no group) and for an unknown group.
  float Volume(std::string_view group) const;
  // Sets a group at once; a transition in progress no longer moves it.
  void SetVolume(std::string_view group, float volume);

  // Moves every group the snapshot names from its current volume to the snapshot's, linearly over
  // `seconds` (at once when seconds <= 0). A transition started during another starts from where
  // the volumes have got to. False (and a warning) for an unknown snapshot.
  bool TransitionTo(std::string_view snapshot, float seconds);
  void Update(float unscaledDeltaTime);

  bool transitioning() const { return remaining_ > 0.0f; }
  // The snapshot of the last transition ("" before any).
  const std::string& snapshot() const { return snapshot_; }

 private:
  struct Group {
    std::string name;
    float volume = 1.0f;
    float from = 1.0f;
    float to = 1.0f;
    bool moving = false;
  };

  Group* Find(std::string_view name);
  const Group* Find(std::string_view name) const;

  std::vector<Group> groups_;
  std::vector<MixerSnapshot> snapshots_;
  std::string snapshot_;
  float duration_ = 0.0f;
  float remaining_ = 0.0f;
};

}  // namespace lf

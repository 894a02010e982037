/*
 * Reads mixer settings from JSON and moves group volumes between named snapshots over time. Read
 * gathers errors as it goes, and Load turns any of them into no result. The mixer built from the
 * settings keeps a start, a target and a moving flag for each group: TransitionTo sets them,
 * Update interpolates between them, and SetVolume takes a group out of the movement. All moving
 * groups share one duration and one remaining time, so a new transition also retimes those still
 * on their way.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/ContentFile.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

float ReadVolume(const JsonReader& reader) {
  float volume = reader.AsFloat(1.0f);
  if (volume < 0.0f || volume > 4.0f) {
    // An out-of-range volume is recorded and clamped, so 5 gives an error and reads as 4, and
    // reading goes on to find further errors.
    reader.Error("volume outside 0..4");
    return std::clamp(volume, 0.0f, 4.0f);
  }
  return volume;
}

}  // namespace

AudioMixerConfig AudioMixerConfig::Read(const JsonReader& reader) {
  AudioMixerConfig config;
  if (!reader.value().is_object()) {
    reader.Error("expected an object");
    return config;
  }
  for (const auto& [key, value] : reader.value().items()) {
    if (key != "groups" && key != "snapshots" && key != "start" && key != "comment") reader.FieldError(key, "unknown field");
  }
  JsonReader groups = reader.Object("groups", Presence::Required);
  for (const auto& [name, value] : groups.value().items()) {
    config.groups.emplace_back(name, ReadVolume(JsonReader(value, reader.errors(), groups.path() + "." + name)));
  }
  // Snapshots are checked against the groups just read, so the groups must be read first.
  auto known = [&](std::string_view name) {
    return std::any_of(config.groups.begin(), config.groups.end(), [&](const auto& group) { return group.first == name; });
  };
  JsonReader snapshots = reader.Object("snapshots", Presence::Required);
  for (const auto& [name, value] : snapshots.value().items()) {
    JsonReader snapshotReader(value, reader.errors(), snapshots.path() + "." + name);
    MixerSnapshot snapshot{name, {}};
    if (!value.is_object()) {
      snapshotReader.Error("expected an object of group volumes");
      continue;
    }
    for (const auto& [group, volume] : value.items()) {
      JsonReader volumeReader(volume, reader.errors(), snapshotReader.path() + "." + group);
      if (!known(group)) {
        volumeReader.Error("no group \"" + group + "\" in groups");
        continue;
      }
      snapshot.volumes[group] = ReadVolume(volumeReader);
    }
    config.snapshots.push_back(std::move(snapshot));
  }
  if (reader.Has("start")) {
    config.start = reader.String("start");
    bool found = std::any_of(config.snapshots.begin(), config.snapshots.end(),
                             [&](const MixerSnapshot& snapshot) { return snapshot.name == *config.start; });
    if (!found) reader.FieldError("start", "no snapshot \"" + *config.start + "\" in snapshots");
  }
  return config;
}

std::optional<AudioMixerConfig> AudioMixerConfig::Load(const std::filesystem::path& file, JsonErrors& errors) {
  std::optional<Json> json = ReadContentJson(file, errors);
  if (!json) return std::nullopt;
  // Errors go to a list of their own first: `errors` may already hold some from elsewhere, and
  // those must not make this file fail.
  JsonErrors local;
  AudioMixerConfig config = Read(JsonReader(*json, local, ContentDisplayName(file)));
  if (!local.ok()) {
    for (const JsonError& error : local.all()) errors.Add(error.path, error.message);
    return std::nullopt;
  }
  return config;
}

AudioMixer::AudioMixer(const AudioMixerConfig& config) {
  // Groups go in before snapshots, because AddSnapshot asserts that they exist, and the start
  // comes last because it needs both.
  for (const auto& [name, volume] : config.groups) AddGroup(name, volume);
  for (const MixerSnapshot& snapshot : config.snapshots) AddSnapshot(snapshot);
  if (config.start && HasSnapshot(*config.start)) TransitionTo(*config.start, 0.0f);
}

void AudioMixer::AddGroup(std::string name, float volume) {
  assert(!name.empty() && !HasGroup(name));
  groups_.push_back({std::move(name), volume, volume, volume, false});
}

void AudioMixer::AddSnapshot(MixerSnapshot snapshot) {
  for ([[maybe_unused]] const auto& [group, volume] : snapshot.volumes) assert(HasGroup(group));
  // A snapshot of the same name is replaced, so names stay unique.
  snapshots_.erase(std::remove_if(snapshots_.begin(), snapshots_.end(),
                                  [&](const MixerSnapshot& other) { return other.name == snapshot.name; }),
                   snapshots_.end());
  snapshots_.push_back(std::move(snapshot));
}

AudioMixer::Group* AudioMixer::Find(std::string_view name) {
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& group) { return group.name == name; });
  return it == groups_.end() ? nullptr : &*it;
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
  return const_cast<AudioMixer*>(this)->Find(name);
}

bool AudioMixer::HasGroup(std::string_view group) const { return Find(group) != nullptr; }

bool AudioMixer::HasSnapshot(std::string_view snapshot) const {
  return std::any_of(snapshots_.begin(), snapshots_.end(), [&](const MixerSnapshot& s) { return s.name == snapshot; });
}

float AudioMixer::Volume(std::string_view group) const {
  const Group* found = Find(group);
  return found ? found->volume : 1.0f;
}

void AudioMixer::SetVolume(std::string_view group, float volume) {
  if (Group* found = Find(group)) {
    found->volume = volume;
    // Without this the next Update could overwrite the volume. Other groups keep moving, and
    // transitioning() stays true until the time runs out.
    found->moving = false;
  }
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
  auto it = std::find_if(snapshots_.begin(), snapshots_.end(), [&](const MixerSnapshot& s) { return s.name == snapshot; });
  if (it == snapshots_.end()) {
    Log::Warning("Audio: no mixer snapshot \"" + std::string(snapshot) + "\"");
    return false;
  }
  snapshot_ = it->name;
  // Every group restarts from its current volume because progress restarts at 0. A group halfway
  // from 0 to 1 stands at 0.5; if it kept 0 as its start, it would jump back to 0.
  for (Group& group : groups_) {
    auto target = it->volumes.find(group.name);
    // A group the snapshot does not name goes on toward its earlier target, now over this
    // transition's time; one that was still stays.
    group.from = group.volume;
    if (target != it->volumes.end()) {
      group.to = target->second;
      group.moving = true;
    }
  }
  duration_ = std::max(seconds, 0.0f);
  remaining_ = duration_;
  // With no time left, this call puts the moving groups on their targets before returning.
  if (remaining_ <= 0.0f) Update(0.0f);
  return true;
}

void AudioMixer::Update(float unscaledDeltaTime) {
  // No time left is not enough to stop here: an instant transition arrives with groups still
  // marked as moving.
  if (remaining_ <= 0.0f && std::none_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.moving; })) return;
  remaining_ = std::max(0.0f, remaining_ - std::max(unscaledDeltaTime, 0.0f));
  // A duration of 2 with 1.5 left gives 0.25, so a group going from 1 to 0.2 stands at 0.8. A zero
  // duration counts as complete, which avoids dividing by zero.
  float progress = duration_ > 0.0f ? 1.0f - remaining_ / duration_ : 1.0f;
  for (Group& group : groups_) {
    if (!group.moving) continue;
    group.volume = group.from + (group.to - group.from) * progress;
    // The last step takes the target itself, so no rounding error remains.
    if (remaining_ <= 0.0f) {
      group.volume = group.to;
      group.moving = false;
    }
  }
}

}  // namespace lf

/*
 * Maps clip and source handles to a device's clips and voices and keeps the volume of each voice
 * in step with the mixer, the master volume and the mute switches. Clips must be added before
 * sources or one-shots can play them. Starting a sound computes its effective volume once; later
 * volume changes go through ApplyVolumes, which recomputes it for the voices in sources_ and
 * oneShots_. Update has to run regularly, because it advances the mixer and the device and drops
 * voices that have ended.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynthesizer.h"
#include "platform/log/Log.h"

namespace lf {
namespace {

// The lower bound stays above zero so that a voice always moves forward and a sound that doesn't
// loop can end. A one-second clip lasts 20 seconds at 0.05 and an eighth of a second at 8.
constexpr float MIN_PITCH = 0.05f;
constexpr float MAX_PITCH = 8.0f;

float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
float ClampPitch(float pitch) { return std::clamp(pitch, MIN_PITCH, MAX_PITCH); }

}  // namespace

AudioService::AudioService(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) { assert(device_); }

AudioService::~AudioService() {
  // Both lists are stopped here while device_ still exists. One-shots without an owner belong to
  // no source, so stopping the sources' voices wouldn't reach them.
  for (Source& source : sources_) StopVoice(source);
  for (const OneShot& shot : oneShots_) device_->Stop(shot.voice);
}

// --- Clips -------------------------------------------------------------------------------------

ClipHandle AudioService::AddClip(std::string name, const PcmClip& clip) {
  if (std::optional<ClipHandle> existing = FindClip(name)) return *existing;
  DeviceClip deviceClip = device_->CreateClip(clip);
  // A clip the device refuses is still registered, so its name and length can be looked up and
  // adding the name again neither retries nor repeats the warning.
  if (!deviceClip) Log::Warning("Audio: clip \"" + name + "\" could not be given to the " + std::string(device_->name()) + " device");
  clips_.push_back({std::move(name), deviceClip, clip.seconds()});
  // The id is the size after the push, so the first clip gets 1 and id 0 is left to mean no clip.
  return ClipHandle{static_cast<std::uint32_t>(clips_.size())};
}

std::optional<ClipHandle> AudioService::LoadClip(const std::filesystem::path& recipeFile, JsonErrors& errors) {
  // Looking up the file's stem first avoids reading and synthesising a recipe whose clip already
  // exists.
  if (std::optional<ClipHandle> existing = FindClip(recipeFile.stem().string())) return existing;
  std::optional<SoundRecipe> recipe = LoadSoundRecipe(recipeFile, errors);
  if (!recipe) return std::nullopt;
  return AddClip(recipe->name, Synthesize(*recipe));
}

int AudioService::LoadClips(const std::filesystem::path& folder, JsonErrors& errors) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // A folder that can't be opened gives an end iterator, so the loop above is skipped and the
  // failure shows only in this error code.
  if (error) {
    errors.Add(folder.filename().string(), "cannot read the folder: " + error.message());
    return 0;
  }
  // Directory order is unspecified; sorting gives clips the same ids and errors the same order on
  // each run.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  // Clips that were already loaded count too, since LoadClip returns their handle.
  for (const auto& file : files) loaded += LoadClip(file, errors) ? 1 : 0;
  return loaded;
}

std::optional<ClipHandle> AudioService::FindClip(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const ClipEntry& clip) { return clip.name == name; });
  if (it == clips_.end()) return std::nullopt;
  return ClipHandle{static_cast<std::uint32_t>(it - clips_.begin() + 1)};
}

const AudioService::ClipEntry* AudioService::Find(ClipHandle clip) const {
  return clip && clip.id <= clips_.size() ? &clips_[clip.id - 1] : nullptr;
}

std::string_view AudioService::ClipName(ClipHandle clip) const {
  const ClipEntry* found = Find(clip);
  // The view points into clips_, so it must not be kept across a later AddClip, which may move the
  // entries.
  return found ? std::string_view(found->name) : std::string_view();
}

float AudioService::ClipSeconds(ClipHandle clip) const {
  const ClipEntry* found = Find(clip);
  return found ? found->seconds : 0.0f;
}

// --- Mixer -------------------------------------------------------------------------------------

void AudioService::SetMixer(AudioMixer mixer) {
  mixer_ = std::move(mixer);
  ApplyVolumes();
}

bool AudioService::TransitionTo(std::string_view snapshot, float seconds) {
  bool known = mixer_.TransitionTo(snapshot, seconds);
  ApplyVolumes();
  return known;
}

// --- One-shots ---------------------------------------------------------------------------------

void AudioService::PlayOneShot(ClipHandle clip, float volume, float pitch) {
  const ClipEntry* found = Find(clip);
  if (!found) return;
  OneShot shot{{}, {}, AudioCategory::Effects, "", ClampVolume(volume)};
  // Effective reads the category, group, owner and volume of the shot, so it can be called before
  // the shot has a voice.
  shot.voice = device_->Start(found->deviceClip, {Effective(shot), ClampPitch(pitch), false});
  // A shot the device didn't start is dropped, so every entry in oneShots_ has a voice.
  if (shot.voice) oneShots_.push_back(std::move(shot));
}

void AudioService::PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale) {
  const Source* owner = Find(source);
  const ClipEntry* found = Find(clip);
  if (!owner || !found) return;
  // Category and group are copied from the source, while the owner's volume is looked up again at
  // each ApplyVolumes, so a later SetVolume on the source also changes shots already playing.
  OneShot shot{{}, source, owner->settings.category, owner->settings.group, ClampVolume(volumeScale)};
  shot.voice = device_->Start(found->deviceClip, {Effective(shot), owner->settings.pitch, false});
  if (shot.voice) oneShots_.push_back(std::move(shot));
}

// --- Sources -----------------------------------------------------------------------------------

SourceHandle AudioService::CreateSource(SourceSettings settings) {
  if (!settings.group.empty() && !mixer_.HasGroup(settings.group)) {
    Log::Warning("Audio: no mixer group \"" + settings.group + "\"; the source plays outside the mixer");
  }
  settings.volume = ClampVolume(settings.volume);
  settings.pitch = ClampPitch(settings.pitch);
  // This may reallocate sources_, so a Source pointer from Find must not be held across
  // CreateSource. Handles stay good because they are indexes.
  sources_.push_back({std::move(settings), {}, {}, SourceState::Stopped, true});
  return SourceHandle{static_cast<std::uint32_t>(sources_.size())};
}

AudioService::Source* AudioService::Find(SourceHandle source) {
  assert(source && source.id <= sources_.size() && "not a source of this service");
  if (!source || source.id > sources_.size()) return nullptr;
  Source& found = sources_[source.id - 1];
  // A destroyed source keeps its slot, so ids are neither shifted nor reused, and an old handle
  // finds nothing instead of another source.
  return found.alive ? &found : nullptr;
}

const AudioService::Source* AudioService::Find(SourceHandle source) const {
  return const_cast<AudioService*>(this)->Find(source);
}

void AudioService::DestroySource(SourceHandle source) {
  if (Source* found = Find(source)) {
    // Stop must come before alive is cleared, because it finds the source through the same handle
    // and would do nothing for a dead one.
    Stop(source);
    found->alive = false;
  }
}

void AudioService::SetClip(SourceHandle source, ClipHandle clip) {
  Source* found = Find(source);
  // Setting the clip the source already has returns early, so it doesn't interrupt playback.
  if (!found || found->clip == clip) return;
  Stop(source);
  found->clip = clip;
}

ClipHandle AudioService::Clip(SourceHandle source) const {
  const Source* found = Find(source);
  return found ? found->clip : ClipHandle{};
}

void AudioService::SetLoop(SourceHandle source, bool loop) {
  // Only the setting changes; a voice that is already playing keeps the loop flag it was started
  // with until the next Play.
  if (Source* found = Find(source)) found->settings.loop = loop;
}

void AudioService::SetVolume(SourceHandle source, float volume) {
  if (Source* found = Find(source)) {
    found->settings.volume = ClampVolume(volume);
    ApplyVolumes();
  }
}

float AudioService::Volume(SourceHandle source) const {
  const Source* found = Find(source);
  return found ? found->settings.volume : 0.0f;
}

void AudioService::SetPitch(SourceHandle source, float pitch) {
  if (Source* found = Find(source)) found->settings.pitch = ClampPitch(pitch);
}

float AudioService::Pitch(SourceHandle source) const {
  const Source* found = Find(source);
  return found ? found->settings.pitch : 1.0f;
}

// Clears voice and state together. A source has a voice exactly when it is Playing or Paused,
// which Pause and Resume rely on when they pass the voice to the device.
void AudioService::StopVoice(Source& source) {
  if (source.voice) device_->Stop(source.voice);
  source.voice = {};
  source.state = SourceState::Stopped;
}

void AudioService::Play(SourceHandle source) {
  Source* found = Find(source);
  if (!found) return;
  // StopVoice rather than Stop, so restarting the clip leaves the source's one-shots playing.
  StopVoice(*found);
  const ClipEntry* clip = Find(found->clip);
  if (!clip) return;
  const SourceSettings& settings = found->settings;
  found->voice = device_->Start(clip->deviceClip, {Effective(settings.category, settings.group, settings.volume),
                                                   settings.pitch, settings.loop});
  // When the device gives no voice the source stays Stopped, as StopVoice left it.
  if (found->voice) found->state = SourceState::Playing;
}

void AudioService::Stop(SourceHandle source) {
  Source* found = Find(source);
  if (!found) return;
  StopVoice(*found);
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (shot.owner != source) return false;
    device_->Stop(shot.voice);
    return true;
  });
}

void AudioService::Pause(SourceHandle source) {
  Source* found = Find(source);
  if (!found || found->state != SourceState::Playing) return;
  device_->SetPaused(found->voice, true);
  found->state = SourceState::Paused;
}

void AudioService::Resume(SourceHandle source) {
  Source* found = Find(source);
  if (!found || found->state != SourceState::Paused) return;
  device_->SetPaused(found->voice, false);
  found->state = SourceState::Playing;
}

SourceState AudioService::State(SourceHandle source) const {
  const Source* found = Find(source);
  return found ? found->state : SourceState::Stopped;
}

// --- Listener and volumes ----------------------------------------------------------------------

void AudioService::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  ApplyVolumes();
}

void AudioService::SetMuted(AudioCategory category, bool muted) {
  (category == AudioCategory::Music ? musicMuted_ : effectsMuted_) = muted;
  ApplyVolumes();
}

bool AudioService::muted(AudioCategory category) const {
  return category == AudioCategory::Music ? musicMuted_ : effectsMuted_;
}

// Multiplies the volume by the group and master volumes: 0.8 in a group at 0.5 with a master of
// 0.5 gives 0.2. A muted category yields 0 but its voices aren't stopped, so unmuting brings them
// back at their current position.
float AudioService::Effective(AudioCategory category, std::string_view group, float volume) const {
  if (muted(category)) return 0.0f;
  return ClampVolume(volume * mixer_.Volume(group) * masterVolume_);
}

float AudioService::Effective(const OneShot& shot) const {
  float volume = shot.volume;
  if (shot.owner) {
    const Source* owner = Find(shot.owner);
    // The owner's volume joins in here: a shot scaled 0.5 on a source at 0.8 enters the mix at
    // 0.4.
    volume *= owner ? owner->settings.volume : 0.0f;
  }
  return Effective(shot.category, shot.group, volume);
}

void AudioService::ApplyVolumes() {
  for (const Source& source : sources_) {
    if (source.voice) {
      device_->SetVolume(source.voice, Effective(source.settings.category, source.settings.group, source.settings.volume));
    }
  }
  for (const OneShot& shot : oneShots_) device_->SetVolume(shot.voice, Effective(shot));
}

void AudioService::Update(float unscaledDeltaTime) {
  mixer_.Update(unscaledDeltaTime);
  // The device moves on before the checks below, so sounds that end in this step are dropped now,
  // and ApplyVolumes then sends the mixer's new volumes only to the remaining voices.
  device_->Update(unscaledDeltaTime);
  for (Source& source : sources_) {
    if (source.voice && !device_->IsActive(source.voice)) {
      source.voice = {};
      source.state = SourceState::Stopped;
    }
  }
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !device_->IsActive(shot.voice); });
  ApplyVolumes();
}

}  // namespace lf

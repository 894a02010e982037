/*
 * Simulates playback with clip lengths and positions alone. CreateClip stores a length, Start adds
 * a voice for it, and Update advances the voices and erases the finished ones, after which
 * IsActive is false for them.
 */
#include "platform/audio/SilentAudio.h"

#include <cmath>

namespace lf {

DeviceClip SilentAudio::CreateClip(const PcmClip& clip) {
  if (clip.frames() == 0) return {};
  clipSeconds_.push_back(clip.seconds());
  return DeviceClip{static_cast<std::uint32_t>(clipSeconds_.size())};
}

float SilentAudio::ClipSeconds(DeviceClip clip) const {
  return clip && clip.id <= clipSeconds_.size() ? clipSeconds_[clip.id - 1] : 0.0f;
}

DeviceVoice SilentAudio::Start(DeviceClip clip, const VoiceStart& start) {
  // Refusing clips without length also keeps the divisor of fmod in Update above zero.
  if (ClipSeconds(clip) <= 0.0f || static_cast<int>(voices_.size()) >= maxVoices_) return {};
  // Ids only count up, so the map's key order is the order of starting.
  DeviceVoice voice{nextVoice_++};
  voices_[voice.id] = Voice{clip, start.volume, start.pitch, start.loop, false, 0.0f};
  ++started_;
  return voice;
}

void SilentAudio::SetVolume(DeviceVoice voice, float volume) {
  if (auto it = voices_.find(voice.id); it != voices_.end()) it->second.volume = volume;
}

void SilentAudio::SetPaused(DeviceVoice voice, bool paused) {
  if (auto it = voices_.find(voice.id); it != voices_.end()) it->second.paused = paused;
}

void SilentAudio::Stop(DeviceVoice voice) { voices_.erase(voice.id); }

bool SilentAudio::IsActive(DeviceVoice voice) const { return voices_.contains(voice.id); }

void SilentAudio::Update(float unscaledDeltaTime) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    float length = ClipSeconds(voice.clip);
    if (!voice.paused) voice.position += unscaledDeltaTime * voice.pitch;
    if (voice.position >= length && !voice.loop) {
      it = voices_.erase(it);
      continue;
    }
    // Wraps a looping voice and keeps the overshoot: in a 2-second clip, 2.2 becomes 0.2.
    voice.position = std::fmod(voice.position, length);
    ++it;
  }
}

std::optional<SilentAudio::Voice> SilentAudio::Find(DeviceVoice voice) const {
  auto it = voices_.find(voice.id);
  if (it == voices_.end()) return std::nullopt;
  return it->second;
}

std::vector<SilentAudio::Voice> SilentAudio::ActiveVoices() const {
  std::vector<Voice> active;
  for (const auto& [id, voice] : voices_) active.push_back(voice);
  return active;
}

}  // namespace lf

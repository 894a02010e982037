// What the silent audio device is sounding, by clip name, for the tests that ask whether an event
// of the world made its sound.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudio.h"

namespace lf::test {

// The names of the voices sounding now, in the order they started. The silent device numbers its
// clips in the order the service hands them over, so a device clip's id is the service's clip id;
// the lengths must agree as well, else the voice shows as "?".
inline std::vector<std::string> SoundingClips(const AudioService& audio, const SilentAudio& device) {
  std::vector<std::string> names;
  for (const SilentAudio::Voice& voice : device.ActiveVoices()) {
    const ClipHandle clip{voice.clip.id};
    const bool same = std::abs(audio.ClipSeconds(clip) - device.ClipSeconds(voice.clip)) < 1e-4f;
    names.emplace_back(same ? std::string(audio.ClipName(clip)) : std::string("?"));
  }
  return names;
}

// How many voices of that clip sound now.
inline long Sounding(const AudioService& audio, const SilentAudio& device, std::string_view clip) {
  const std::vector<std::string> names = SoundingClips(audio, device);
  return std::count(names.begin(), names.end(), clip);
}

}  // namespace lf::test

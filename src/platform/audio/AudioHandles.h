// Typed handles of the audio service and its devices; the value 0 is "none".
#pragma once

#include <compare>
#include <cstdint>

namespace lf {

template <typename Tag>
struct AudioHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  auto operator<=>(const AudioHandle&) const = default;
};

using ClipHandle = AudioHandle<struct ClipTag>;           // a clip of the service
using SourceHandle = AudioHandle<struct SourceTag>;       // an audio source of the service
using DeviceClip = AudioHandle<struct DeviceClipTag>;     // a clip uploaded to a device
using DeviceVoice = AudioHandle<struct DeviceVoiceTag>;   // one sounding clip on a device

}  // namespace lf

// Synthesised sound held in memory: interleaved float samples in [-1, 1] at a fixed sample rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

struct PcmClip {
  static constexpr int SAMPLE_RATE = 44100;

  int sampleRate = SAMPLE_RATE;
  int channels = 1;  // 1 (mono) or 2 (stereo, left first)
  bool loop = false;  // authored as a seamless loop (music)
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
  float Sample(std::size_t frame, int channel = 0) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }

  // The samples as signed 16-bit integers (for back ends that want them), clamped to the range.
  std::vector<std::int16_t> ToInt16() const;
};

}  // namespace lf

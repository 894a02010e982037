/*
 * Converts float samples to 16-bit integers.
 */
#include "platform/audio/PcmClip.h"

#include <algorithm>
#include <cmath>

namespace lf {

std::vector<std::int16_t> PcmClip::ToInt16() const {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps 1.5 at 32767 instead of overflowing; -1 becomes -32767.
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace lf

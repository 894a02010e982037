/*
 * Turns a seed into a repeatable stream of 32-bit draws and shapes those into integers, floats and
 * points. Seeding fills the four state words, and each draw advances them. The other methods all
 * draw from that one stream, so an extra call anywhere shifts every later result.
 */
#include "platform/random/Random.h"

namespace lf {
namespace {

// Needs k from 1 to 31, since a shift by 32 bits is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x in place, so successive calls yield different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix64(x);
  std::uint64_t b = SplitMix64(x);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-and-reject: unbiased over the span.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 modulo span, always below span, so the division is skipped unless low is small.
    // For span 10 it is 6: a draw of 2^31 gives a high half of 5 but a low half of 0, and is
    // redrawn.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  // Adding in 64 bits keeps spans wider than an int can hold from overflowing.
  return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits of the draw over 2^24 - 1 steps, so 0 and 1 are both reachable.
  constexpr std::uint32_t steps = (1u << 24) - 1;
  std::uint32_t bits = NextUInt() >> 8;
  return static_cast<float>(bits) / static_cast<float>(steps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
  // Points in the square's corners are redrawn, so the number of draws used varies from call to
  // call.
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace lf

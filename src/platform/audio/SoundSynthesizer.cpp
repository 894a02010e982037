/*
 * Renders a recipe in two stages: CollectEvents flattens effect voices and tracks into events
 * timed in seconds, then Render adds each event to one shared float buffer. ClipSeconds fixes the
 * size of that buffer beforehand, and the recipe reader uses it too, to check the length. In a
 * loop, sound that runs past the end continues from the start of the buffer; in other clips the
 * length grows to hold the last release. Gain or normalizing, and the limit to -1..1, are applied
 * once to the finished mix.
 */
#include "platform/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/NoteName.h"

namespace lf {
namespace {

constexpr float SAMPLE_RATE = static_cast<float>(PcmClip::SAMPLE_RATE);

// One voice sounding once: an effect voice, or one layer of an instrument playing one note.
struct VoiceEvent {
  // Points into the recipe, so events are valid only while the recipe lives and its voices and
  // instruments stay unchanged.
  const VoiceRecipe* voice;
  float start;  // seconds
  float frequency;
  std::optional<float> endFrequency;
  float hold;  // seconds before the release
  float gain;
  float pan;

  float End() const { return start + hold + voice->envelope.release; }
};

std::vector<VoiceEvent> CollectEvents(const SoundRecipe& recipe) {
  std::vector<VoiceEvent> events;
  for (const VoiceRecipe& voice : recipe.voices) {
    events.push_back({&voice, voice.offset, voice.frequency, voice.endFrequency, voice.duration.value_or(0.0f),
                      voice.gain, voice.pan});
  }
  float beat = recipe.BeatSeconds();
  for (const MusicTrack& track : recipe.tracks) {
    auto instrument = recipe.instruments.find(track.instrument);
    if (instrument == recipe.instruments.end()) continue;
    // Counted in beats and carried on across repeats, so start applies once: start 4 with two
    // one-beat notes and repeat 2 plays at beats 4, 5, 6 and 7.
    float cursor = track.start;
    for (int pass = 0; pass < track.repeat; ++pass) {
      for (const NoteEvent& note : track.notes) {
        for (int midi : note.notes) {
          for (const VoiceRecipe& layer : instrument->second) {
            bool noise = layer.wave == Waveform::Noise;
            // For example, note 60 with octave 1 and detune 50 becomes 60 + 12 + 0.5 = 72.5. Noise
            // ignores the note and keeps the layer's own frequency.
            float frequency = noise ? layer.frequency
                                    : NoteFrequency(static_cast<float>(midi + 12 * layer.octave) + layer.detune / 100.0f);
            std::optional<float> end;
            // Relative to the note, so the slide covers the same interval at any pitch: 12
            // semitones doubles the frequency, -12 halves it.
            if (layer.slideSemitones) end = frequency * std::exp2(*layer.slideSemitones / 12.0f);
            // Legato changes how long the note sounds, not when the next one starts. With a beat
            // of 0.5 s, one beat at legato 1.5 holds for 0.75 s and overlaps the next note by 0.25
            // s.
            float hold = note.beats * beat * track.legato;
            if (layer.duration) hold = std::min(hold, *layer.duration);
            events.push_back({&layer, cursor * beat + layer.offset, frequency, end, hold,
                              layer.gain * track.gain * note.gain, std::clamp(layer.pan + track.pan, -1.0f, 1.0f)});
          }
        }
        // Advances once per event, outside the loop over its notes, so chord notes start together
        // and a rest still takes its time.
        cursor += note.beats;
      }
    }
  }
  return events;
}

float LoopSeconds(const SoundRecipe& recipe) {
  float beats = 0.0f;
  for (const MusicTrack& track : recipe.tracks) beats = std::max(beats, track.LengthBeats());
  // A given lengthBeats wins even when it is shorter than the longest track.
  return recipe.lengthBeats.value_or(beats) * recipe.BeatSeconds();
}

// The release fades from the level reached at the end of the hold, even in mid-attack. With attack
// 0.2, hold 0.1 and release 0.4 the level is 0.5 at the release, and at t = 0.3 it is 0.5 * 0.5 =
// 0.25.
float EnvelopeLevel(const Envelope& envelope, float hold, float t) {
  auto held = [&](float time) {
    // The strict comparison also means an attack of 0 is never divided by; the decay test below
    // works the same way.
    if (time < envelope.attack) return time / envelope.attack;
    time -= envelope.attack;
    if (time < envelope.decay) return 1.0f - (1.0f - envelope.sustain) * time / envelope.decay;
    return envelope.sustain;
  };
  if (t < hold) return held(t);
  if (envelope.release <= 0.0f) return 0.0f;
  float released = 1.0f - (t - hold) / envelope.release;
  return released > 0.0f ? held(hold) * released : 0.0f;
}

// Smooths the jump of a saw or square wave across one sample, which keeps high notes from aliasing.
float PolyBlep(float phase, float step) {
  // Just after the jump the correction rises from -1 to 0, and just before it from 0 to 1. With
  // step 0.2, phase 0.1 gives -0.25 and phase 0.9 gives 0.25. A step of 0 takes neither branch.
  if (phase < step) {
    float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// xorshift32: a tiny generator of our own, so the noise of a seed never changes with a library.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    // Shifts and xors turn zero into zero, so a zero state would produce the same value forever.
    if (state_ == 0) state_ = 0x6d2b79f5u;
  }
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, so the
    // result lies in -1..1 with 1 itself excluded.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One-pole filters: cheap, gentle (6 dB per octave) and stable at any cutoff.
float OnePoleCoefficient(float cutoff) { return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / SAMPLE_RATE); }

void Render(const VoiceEvent& event, int channels, bool wrap, std::vector<float>& out) {
  const VoiceRecipe& voice = *event.voice;
  std::size_t totalFrames = out.size() / static_cast<std::size_t>(channels);
  if (totalFrames == 0) return;
  auto startFrame = static_cast<std::size_t>(std::lround(event.start * SAMPLE_RATE));
  auto frames = static_cast<std::size_t>(std::ceil((event.hold + voice.envelope.release) * SAMPLE_RATE));
  // Also protects the next line, where the unsigned subtraction would wrap around for a start
  // beyond the end.
  if (!wrap && startFrame >= totalFrames) return;
  if (!wrap) frames = std::min(frames, totalFrames - startFrame);

  // The slide spans the hold by default, or the release when there is no hold. If both are 0 there
  // are no frames, so the division by slideTime is not reached.
  float slideTime = voice.slideTime.value_or(event.hold > 0.0f ? event.hold : event.hold + voice.envelope.release);
  float slideRatio = event.endFrequency && event.frequency > 0.0f ? std::log(*event.endFrequency / event.frequency) : 0.0f;
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre leaves
  // both at 1.
  float left = channels == 2 ? std::min(1.0f, 1.0f - event.pan) : 1.0f;
  float right = std::min(1.0f, 1.0f + event.pan);
  float lowPass = voice.lowPass ? OnePoleCoefficient(*voice.lowPass) : 0.0f;
  float highPass = voice.highPass ? OnePoleCoefficient(*voice.highPass) : 0.0f;
  float lowState = 0.0f;
  float highState = 0.0f;
  NoiseGenerator noise(voice.seed);
  float noiseValue = noise.Next();
  float phase = 0.0f;
  std::size_t frame = wrap ? startFrame % totalFrames : startFrame;

  for (std::size_t i = 0; i < frames; ++i, ++frame) {
    float t = static_cast<float>(i) * (1.0f / SAMPLE_RATE);
    float frequency = event.frequency;
    if (event.endFrequency) {
      float u = std::min(1.0f, t / slideTime);
      // Halfway from 220 to 440 Hz, the linear curve is at 330 and the exponential one at about
      // 311, half an octave up.
      frequency = voice.slide == SlideCurve::Linear ? event.frequency + (*event.endFrequency - event.frequency) * u
                                                    : event.frequency * std::exp(slideRatio * u);
    }
    // At most half a cycle per sample, so phase stays below 1.5 and the single subtraction further
    // down is enough to bring it under 1.
    float step = std::min(frequency / SAMPLE_RATE, 0.5f);
    float sample = 0.0f;
    switch (voice.wave) {
      case Waveform::Sine:
        sample = std::sin(2.0f * std::numbers::pi_v<float> * phase);
        break;
      case Waveform::Square:
        // The second correction belongs to the falling edge, with the phase shifted so that duty
        // lies at 0: for duty 0.25, phase 0.3 becomes 0.05.
        sample = (phase < voice.duty ? 1.0f : -1.0f) + PolyBlep(phase, step) -
                 PolyBlep(std::fmod(phase + 1.0f - voice.duty, 1.0f), step);
        break;
      case Waveform::Triangle:
        sample = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        break;
      case Waveform::Saw:
        sample = 2.0f * phase - 1.0f - PolyBlep(phase, step);
        break;
      case Waveform::Noise:
        // Without a frequency every sample is new (white noise); with one, each value is held
        // for a period, which gives a pitched, grittier noise.
        if (frequency <= 0.0f) noiseValue = noise.Next();
        sample = noiseValue;
        break;
    }
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      if (voice.wave == Waveform::Noise) noiseValue = noise.Next();
    }
    if (voice.lowPass) {
      lowState += lowPass * (sample - lowState);
      sample = lowState;
    }
    if (voice.highPass) {
      // Tracks the low part of the signal, which the next line subtracts to leave the highs. It
      // works on the output of the low-pass, so using both keeps a band.
      highState += highPass * (sample - highState);
      sample -= highState;
    }
    sample *= EnvelopeLevel(voice.envelope, event.hold, t) * event.gain;

    if (frame == totalFrames) frame = 0;  // only reached when wrapping: otherwise frames stops short
    float* target = &out[frame * static_cast<std::size_t>(channels)];
    if (channels == 2) {
      target[0] += sample * left;
      target[1] += sample * right;
    } else {
      target[0] += sample;
    }
  }
}

}  // namespace

float ClipSeconds(const SoundRecipe& recipe) {
  if (recipe.loop) return LoopSeconds(recipe);
  // Music lasts at least its beats, trailing rests included.
  float seconds = LoopSeconds(recipe);
  for (const VoiceEvent& event : CollectEvents(recipe)) seconds = std::max(seconds, event.End());
  return seconds;
}

PcmClip Synthesize(const SoundRecipe& recipe) {
  assert(recipe.channels == 1 || recipe.channels == 2);
  PcmClip clip;
  clip.channels = recipe.channels;
  clip.loop = recipe.loop;
  auto frames = static_cast<std::size_t>(std::ceil(ClipSeconds(recipe) * SAMPLE_RATE));
  // The buffer must start at zero, because Render adds to what is there.
  clip.samples.assign(frames * static_cast<std::size_t>(clip.channels), 0.0f);
  for (const VoiceEvent& event : CollectEvents(recipe)) Render(event, clip.channels, recipe.loop, clip.samples);

  float scale = recipe.gain;
  if (recipe.normalize) {
    float peak = 0.0f;
    for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
    // A peak of 0.5 with normalize 0.9 scales by 1.8. A silent clip skips this, which avoids
    // dividing by zero.
    if (peak > 0.0f) scale = *recipe.normalize / peak;
  }
  // Overlapping voices may add up beyond 1 while mixing; samples are limited only here, after
  // scaling.
  for (float& sample : clip.samples) sample = std::clamp(sample * scale, -1.0f, 1.0f);
  return clip;
}

}  // namespace lf

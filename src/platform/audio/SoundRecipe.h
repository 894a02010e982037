// Recipes from which clips are synthesised: voices (a waveform shaped by an envelope, a pitch slide
// and filters) layered with offsets, and note sequences played by instruments for music.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lf {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SlideCurve { Linear, Exponential };

// Attack rises from 0 to 1, decay falls to the sustain level, which holds until the voice's
// duration ends; release then falls to 0. Times in seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;
};

struct VoiceRecipe {
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;               // Hz at the start; for noise, how often the value changes (0 = every sample)
  std::optional<float> endFrequency;      // slides from frequency to this over slideTime
  SlideCurve slide = SlideCurve::Exponential;
  std::optional<float> slideTime;         // seconds; the voice's duration when not given
  float duty = 0.5f;                      // share of the period a square wave is high
  std::optional<float> duration;          // seconds held before the release; in an instrument, at most this
  float offset = 0.0f;                    // seconds from the start of the clip (or of the note)
  float gain = 1.0f;
  float pan = 0.0f;                       // -1 left .. 1 right (stereo clips)
  float detune = 0.0f;                    // cents, for instrument layers
  int octave = 0;                         // octaves, for instrument layers
  std::optional<float> slideSemitones;    // for instrument layers: slides this far from the note
  std::uint32_t seed = 1;                 // noise generator seed: the same seed gives the same noise
  std::optional<float> lowPass;           // one-pole low-pass cutoff in Hz
  std::optional<float> highPass;          // one-pole high-pass cutoff in Hz
  Envelope envelope;
};

// One note (or chord) of a track: MIDI note numbers, empty for a rest.
struct NoteEvent {
  std::vector<int> notes;
  float beats = 1.0f;
  float gain = 1.0f;
};

struct MusicTrack {
  std::string instrument;
  float gain = 1.0f;
  float pan = 0.0f;
  int transpose = 0;     // semitones
  float start = 0.0f;    // beats from the start of the clip
  int repeat = 1;        // the note list is played this many times in a row
  float legato = 1.0f;   // share of a note's length that it is held before its release
  std::vector<NoteEvent> notes;

  float LengthBeats() const;  // start + repeat * the sum of the notes' beats
};

struct SoundRecipe {
  std::string name;  // the file name without extension
  int channels = 1;
  float gain = 1.0f;
  std::optional<float> normalize;  // scales the clip so its loudest sample has this level
  std::vector<VoiceRecipe> voices;

  // Music.
  float tempo = 120.0f;                 // beats per minute
  bool loop = false;                    // the clip is exactly lengthBeats long and its tails wrap to the start
  std::optional<float> lengthBeats;     // the longest track when not given
  std::map<std::string, std::vector<VoiceRecipe>> instruments;  // name -> layers
  std::vector<MusicTrack> tracks;

  float BeatSeconds() const { return 60.0f / tempo; }
};

}  // namespace lf

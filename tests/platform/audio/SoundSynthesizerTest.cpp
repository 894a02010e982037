// Synthesis of clips from recipes: lengths, envelopes, pitch, noise, filters and note sequences.
#include "platform/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/NoteName.h"
#include "platform/audio/SoundRecipeReader.h"

namespace lf {
namespace {

// Frames per second, as a float so that it multiplies seconds directly. A frame holds one sample
// for each channel.
constexpr float RATE = PcmClip::SAMPLE_RATE;

// A text that fails to parse is replaced by an empty object, so the reader still runs and the
// failure is reported instead of an empty result being dereferenced. EXPECT is used because the
// ASSERT macros cannot return from a function that has a result.
SoundRecipe Recipe(const char* text) {
  auto json = json::Parse(text);
  EXPECT_TRUE(json) << text;
  JsonErrors errors;
  SoundRecipe recipe = ReadSoundRecipe(JsonReader(json ? *json : Json::object(), errors, "test.json"), "test");
  EXPECT_TRUE(errors.ok()) << errors.First();
  return recipe;
}

// Rounds to the nearest frame, so 0.1 s is frame 4410 even if the float product lands just below
// it. Seconds must not be negative, since the result is unsigned.
std::size_t Frame(float seconds) { return static_cast<std::size_t>(std::lround(seconds * RATE)); }

// Loudest sample of a channel in [from, to) seconds.
float Peak(const PcmClip& clip, float from, float to, int channel = 0) {
  float peak = 0.0f;
  // The end is cut to the clip's length, so a window may reach past it. A window with no frames
  // gives 0, which an upper bound such as EXPECT_LT accepts.
  for (std::size_t f = Frame(from); f < std::min(Frame(to), clip.frames()); ++f) {
    peak = std::max(peak, std::fabs(clip.Sample(f, channel)));
  }
  return peak;
}

// Root mean square over the samples of all channels together, summed in double so that many small
// squares are not lost. An empty clip gives NaN, which fails the comparisons made with it.
float Rms(const PcmClip& clip) {
  double sum = 0.0;
  for (float s : clip.samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

// Frequency of a tone in [from, to) seconds, from its rising zero crossings.
float Frequency(const PcmClip& clip, float from, float to) {
  int crossings = 0;
  // Starts one frame late because each step looks back at the frame before. The end is not cut to
  // the clip, so the window has to lie inside it. One crossing counts for 1 / (to - from) Hz: a
  // window of 0.05 s resolves 20 Hz, one of 0.4 s resolves 2.5 Hz.
  for (std::size_t f = Frame(from) + 1; f < Frame(to); ++f) {
    if (clip.Sample(f - 1) < 0.0f && clip.Sample(f) >= 0.0f) ++crossings;
  }
  return static_cast<float>(crossings) / (to - from);
}

TEST(SoundSynthesizerTest, ClipsLastUntilTheirLastVoiceIsReleasedOrExactlyTheirLoop) {
  struct Case {
    const char* recipe;
    float seconds;
    int channels;
  };
  // The release comes on top of a voice's duration: 0.5 + 0.1 = 0.6 s. At tempo 120 a beat is 0.5
  // s, so 2 + 2 + 4 beats and a release of 0.5 give 4.5 s. A loop leaves the release out: 2
  // repeats of 4 beats are 4 s. lengthBeats overrides the notes: 24 beats at tempo 90 are 24 * 60
  // / 90 = 16 s.
  const Case cases[] = {
      {R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.5, "envelope": {"release": 0.1}}]})", 0.6f, 1},
      {R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.2},
                      {"wave": "noise", "offset": 0.25, "duration": 0.5, "envelope": {"release": 0}}]})", 0.75f, 1},
      {R"({"tempo": 120, "instruments": {"i": {"wave": "saw", "envelope": {"release": 0.5}}},
           "tracks": [{"instrument": "i", "notes": ["C4:2", "r:2", "E4:4"]}]})", 4.5f, 1},
      {R"({"tempo": 120, "channels": 2, "loop": true, "instruments": {"i": {"wave": "saw", "envelope": {"release": 0.5}}},
           "tracks": [{"instrument": "i", "repeat": 2, "notes": ["C4:2", "E4:2"]}]})", 4.0f, 2},
      {R"({"tempo": 90, "loop": true, "lengthBeats": 24, "instruments": {"i": {"wave": "sine"}},
           "tracks": [{"instrument": "i", "notes": ["C4:4"]}]})", 16.0f, 1},
  };
  for (const Case& c : cases) {
    PcmClip clip = Synthesize(Recipe(c.recipe));
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, c.channels) << c.recipe;
    // One frame of tolerance covers the rounding of seconds to whole frames.
    EXPECT_NEAR(static_cast<double>(clip.frames()), c.seconds * RATE, 1.0) << c.recipe;
    EXPECT_EQ(clip.samples.size(), clip.frames() * static_cast<std::size_t>(c.channels));
  }
}

TEST(SoundSynthesizerTest, EnvelopeIsSilentBeforeTheVoiceRisesToItsPeakAndFallsToSustainThenZero) {
  // The voice starts at 0.1 s, peaks at 0.15, reaches sustain at 0.2, is released at 0.4 and ends
  // at 0.5. The duration of 0.3 includes attack and decay but not the release.
  PcmClip clip = Synthesize(Recipe(R"({"voices": [{"wave": "sine", "frequency": 1000, "gain": 0.5,
      "offset": 0.1, "duration": 0.3,
      "envelope": {"attack": 0.05, "decay": 0.05, "sustain": 0.4, "release": 0.1}}]})"));
  std::size_t onset = Frame(0.1f);
  // Compared with exact zero, since nothing may be mixed in before the offset. The clip is mono,
  // so a frame number is also an index into the samples.
  EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.begin() + static_cast<std::ptrdiff_t>(onset),
                          [](float s) { return s == 0.0f; }));
  EXPECT_NEAR(Peak(clip, 0.0f, 1.0f), 0.5f, 0.01f);              // the peak: gain at the end of the attack
  // The window of 2 ms holds two periods of the 1000 Hz tone, so a crest falls inside it, while
  // the attack changes the level by only 0.01 to either side.
  EXPECT_NEAR(Peak(clip, 0.124f, 0.126f), 0.25f, 0.02f);         // half way up the attack
  EXPECT_NEAR(Peak(clip, 0.148f, 0.152f), 0.5f, 0.01f);          // the top
  EXPECT_NEAR(Peak(clip, 0.25f, 0.35f), 0.5f * 0.4f, 0.01f);     // sustain
  EXPECT_NEAR(Peak(clip, 0.449f, 0.451f), 0.5f * 0.4f * 0.5f, 0.01f);  // half way through the release
  // With 1 ms of the 100 ms release left, the level is about 0.2 * 0.01 = 0.002.
  EXPECT_LT(Peak(clip, 0.499f, 0.6f), 0.003f);
  EXPECT_NEAR(clip.seconds(), 0.5f, 1e-4f);
}

TEST(SoundSynthesizerTest, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
  const char* recipe = R"({"voices": [{"wave": "noise", "seed": %d, "duration": 0.2}]})";
  auto noise = [&](int seed) {
    char text[128];
    std::snprintf(text, sizeof(text), recipe, seed);
    return Synthesize(Recipe(text));
  };
  PcmClip first = noise(7);
  // Compared sample by sample without tolerance: the same seed must reproduce the clip exactly.
  EXPECT_EQ(first.samples, noise(7).samples);
  EXPECT_NE(first.samples, noise(8).samples);
  // White noise: centred, spread over the whole range, no sample repeated for long.
  double mean = 0.0;
  for (float s : first.samples) mean += s;
  mean /= static_cast<double>(first.samples.size());
  EXPECT_NEAR(mean, 0.0, 0.02);
  EXPECT_GT(Peak(first, 0.05f, 0.15f), 0.9f);
  // Values spread evenly over -1..1 have an RMS of 1 / sqrt(3), about 0.577. The whole clip is
  // measured, so the envelope's ramps have to fit into the tolerance.
  EXPECT_NEAR(Rms(first), 1.0f / std::sqrt(3.0f), 0.05f);
}

TEST(SoundSynthesizerTest, PitchSlidesFollowTheirCurve) {
  // From 200 to 800 Hz over 1 s: half way, an exponential slide is at 400 Hz, a linear one at 500 Hz.
  struct Case {
    const char* slide;
    float middle;
  };
  for (Case c : {Case{"exponential", 400.0f}, Case{"linear", 500.0f}}) {
    // The raw strings stop and resume inside the JSON quotes, so the slide's name lands between
    // them.
    std::string text = std::string(R"({"voices": [{"wave": "sine", "frequency": 200, "endFrequency": 800, "slide": ")") +
                       c.slide + R"(", "duration": 1.0}]})";
    PcmClip clip = Synthesize(Recipe(text.c_str()));
    // Only about 10 periods fit into this window, so the result moves in steps of 20 Hz and the
    // tolerance has to be wide.
    EXPECT_NEAR(Frequency(clip, 0.0f, 0.05f), 205.0f, 15.0f) << c.slide;
    EXPECT_NEAR(Frequency(clip, 0.45f, 0.55f), c.middle, 25.0f) << c.slide;
    // The averages over the last 0.05 s are about 773 Hz for the exponential slide and 785 Hz for
    // the linear one; 780 serves both.
    EXPECT_NEAR(Frequency(clip, 0.95f, 1.0f), 780.0f, 40.0f) << c.slide;
  }
}

TEST(SoundSynthesizerTest, FiltersTakeAwayTheFrequenciesBeyondTheirCutoff) {
  // Each filtered clip is compared with the same voice unfiltered, so the limits are ratios that
  // do not depend on the wave's own loudness.
  float bright = Rms(Synthesize(Recipe(R"({"voices": [{"wave": "square", "frequency": 5000, "duration": 0.3}]})")));
  float lowPassed = Rms(Synthesize(
      Recipe(R"({"voices": [{"wave": "square", "frequency": 5000, "duration": 0.3, "lowPass": 300}]})")));
  float low = Rms(Synthesize(Recipe(R"({"voices": [{"wave": "sine", "frequency": 50, "duration": 0.3}]})")));
  float highPassed = Rms(Synthesize(
      Recipe(R"({"voices": [{"wave": "sine", "frequency": 50, "duration": 0.3, "highPass": 2000}]})")));
  // For scale, a first-order low pass at 300 Hz lets about 300 / 5000 = 0.06 of a 5000 Hz tone
  // through, and a high pass at 2000 Hz about 50 / 2000 = 0.025 of a 50 Hz tone.
  EXPECT_LT(lowPassed, 0.1f * bright);
  EXPECT_LT(highPassed, 0.05f * low);
}

TEST(SoundSynthesizerTest, NotesSoundAtTheirBeatsWithTheirPitch) {
  // A note without a length takes one beat, here 0.5 s: A4 sounds from 0 to 0.5 s, the rest lasts
  // until 1.0, and note 81, an octave above A4, sounds until 1.5.
  PcmClip clip = Synthesize(Recipe(R"({"tempo": 120,
      "instruments": {"tone": {"wave": "sine", "envelope": {"attack": 0.001, "release": 0.01}}},
      "tracks": [{"instrument": "tone", "notes": ["A4", "r", {"note": 81, "beats": 1}, "r:0.5"]}]})"));
  EXPECT_NEAR(static_cast<double>(clip.frames()), 1.75 * RATE, 1.0);  // 3.5 beats of half a second, the last a rest
  EXPECT_GT(Peak(clip, 0.0f, 0.5f), 0.9f);
  EXPECT_LT(Peak(clip, 0.55f, 0.95f), 1e-4f);  // the rest
  EXPECT_GT(Peak(clip, 1.0f, 1.5f), 0.9f);
  EXPECT_NEAR(Frequency(clip, 0.05f, 0.45f), 440.0f, 5.0f);
  EXPECT_NEAR(Frequency(clip, 1.05f, 1.45f), 880.0f, 5.0f);
}

TEST(SoundSynthesizerTest, ChordsLayersAndTracksAddUp) {
  PcmClip clip = Synthesize(Recipe(R"({"channels": 2, "tempo": 60,
      "instruments": {"a": [{"wave": "sine", "gain": 0.1, "pan": -1}, {"wave": "sine", "octave": 1, "gain": 0.1, "pan": -1}]},
      "tracks": [{"instrument": "a", "notes": ["C4+E4+G4:1"]},
                 {"instrument": "a", "pan": 1, "gain": 0.5, "start": 1, "notes": ["C4"]}]})"));
  // Six sines of 0.1 on the left only, during the first beat.
  EXPECT_GT(Peak(clip, 0.0f, 1.0f, 0), 0.3f);
  EXPECT_LE(Peak(clip, 0.0f, 1.0f, 0), 0.6f + 1e-4f);
  // The second track starts at 1 s, just outside this window, so the right side must be exactly
  // zero.
  EXPECT_EQ(Peak(clip, 0.0f, 1.0f, 1), 0.0f);
  // The second track starts on beat 1, its pan added to the layers': centred, the same on both sides.
  EXPECT_GT(Peak(clip, 1.02f, 2.0f, 0), 0.05f);
  // The window opens 20 ms into the beat to skip the end of the chord, which is on the left only
  // and would make the sides differ. The pans add up to -1 + 1 = 0.
  EXPECT_FLOAT_EQ(Peak(clip, 1.02f, 2.0f, 0), Peak(clip, 1.02f, 2.0f, 1));
}

TEST(SoundSynthesizerTest, ALoopWrapsTheTailOfItsLastNoteToItsStart) {
  // The loop lasts 2 beats, 1 s. The note sounds from 0.75 s to the seam at 1.0, so its release of
  // 0.4 s falls on the first 0.4 s of the clip.
  PcmClip clip = Synthesize(Recipe(R"({"tempo": 120, "loop": true, "lengthBeats": 2,
      "instruments": {"i": {"wave": "sine", "envelope": {"attack": 0.001, "release": 0.4}}},
      "tracks": [{"instrument": "i", "start": 1.5, "notes": ["A4:0.5"]}]})"));
  EXPECT_NEAR(static_cast<double>(clip.frames()), RATE, 1.0);
  EXPECT_TRUE(clip.loop);
  EXPECT_GT(Peak(clip, 0.0f, 0.1f), 0.3f);    // the release, carried over the loop's seam
  EXPECT_LT(Peak(clip, 0.45f, 0.7f), 1e-4f);  // before the note
}

TEST(SoundSynthesizerTest, NormalizeSetsThePeakAndNothingLeavesTheRange) {
  // Two voices with a gain of 3 would add up far beyond the range; normalizing brings their sum
  // down to the peak asked for.
  PcmClip normalized = Synthesize(Recipe(R"({"normalize": 0.5, "voices": [
      {"wave": "saw", "frequency": 110, "duration": 0.2, "gain": 3}, {"wave": "square", "frequency": 220, "duration": 0.2, "gain": 3}]})"));
  EXPECT_NEAR(Peak(normalized, 0.0f, 1.0f), 0.5f, 1e-4f);
  PcmClip loud = Synthesize(Recipe(R"({"gain": 4, "voices": [{"wave": "square", "frequency": 220, "duration": 0.2}]})"));
  EXPECT_LE(Peak(loud, 0.0f, 1.0f), 1.0f);
  std::vector<std::int16_t> pcm = loud.ToInt16();
  EXPECT_EQ(pcm.size(), loud.samples.size());
  // Full scale has to become 32767, the largest 16-bit value; one more would wrap to a negative
  // sample.
  EXPECT_EQ(*std::max_element(pcm.begin(), pcm.end()), 32767);
}

TEST(NoteNameTest, NamesAndNumbers) {
  struct Case {
    const char* name;
    std::optional<int> midi;
  };
  // An octave has 12 numbers and C-1 is 0, so C4 is 5 * 12 = 60 and Bb3 is 48 + 10 = 58. G9 is
  // 127, the highest, and G#9 would be 128. B#-2 would come out as 0, yet its octave is refused.
  const Case cases[] = {{"C4", 60}, {"A4", 69},          {"C#4", 61},         {"Bb3", 58},      {"c-1", 0},
                        {"G9", 127}, {"H4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt},
                        {"G#9", std::nullopt},            {"C4x", std::nullopt}, {"", std::nullopt},
                        // Octaves outside -1..9, up to ones whose MIDI number would overflow an int.
                        {"C10", std::nullopt}, {"C-2", std::nullopt}, {"B#-2", std::nullopt},
                        {"C2147483647", std::nullopt}, {"A-2147483648", std::nullopt}, {"C99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseNoteName(c.name), c.midi) << c.name;
  EXPECT_FLOAT_EQ(NoteFrequency(69.0f), 440.0f);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(NoteFrequency(60.0f), 261.626f, 0.01f);
}

}  // namespace
}  // namespace lf

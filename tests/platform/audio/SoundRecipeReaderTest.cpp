// Reading recipe files: every error names the file and the field; the shipped sounds are valid.
#include "platform/audio/SoundRecipeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/SoundContent.h"
#include "platform/audio/SoundSynthesizer.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using ::testing::HasSubstr;

class SoundRecipeReaderTest : public ::testing::Test {
 protected:
  // Writes a file into the sounds folder of the temporary directory and returns its path. The
  // folder's name matters, because the expected error paths begin with "sounds/". The stream is a
  // temporary that closes at the end of its statement, so the text is complete on disk before
  // anyone reads it. Writing a name again replaces the old content.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_.path() / "sounds");
    std::filesystem::path file = dir_.path() / "sounds" / name;
    std::ofstream(file) << text;
    return file;
  }

  test::TempDir dir_;
};

TEST_F(SoundRecipeReaderTest, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each case is meant to break one rule, and its error gives the path down to the field, with
  // array indices counted from 0. For the text that is not complete JSON just the file name is
  // expected, leaving the parser's wording open. In the length case a tempo of 60 makes a beat 1
  // s, so a note of 4 beats repeated 100 times would last 400 s.
  const Case cases[] = {
      {R"({"voices": [)", "sounds/Bad.json: "},
      {R"([1, 2])", "sounds/Bad.json: expected an object"},
      {R"({"voices": [{"wave": "sin", "frequency": 440, "duration": 1}]})",
       "sounds/Bad.json.voices[0].wave: unknown waveform \"sin\""},
      {R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 1, "envelope": {"atack": 0.1}}]})",
       "sounds/Bad.json.voices[0].envelope.atack: unknown field"},
      {R"({"voices": [{"wave": "sine", "frequency": 440}]})", "sounds/Bad.json.voices[0].duration: missing"},
      {R"({"voices": [{"wave": "sine", "duration": 1}]})", "sounds/Bad.json.voices[0].frequency: missing"},
      {R"({"voices": [{"wave": "sine", "note": "H2", "duration": 1}]})", "sounds/Bad.json.voices[0].note: unknown note \"H2\""},
      {R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 1, "envelope": {"sustain": 2}}]})",
       "sounds/Bad.json.voices[0].envelope.sustain: value 2 outside 0..1"},
      {R"({"gain": "loud", "voices": [{"wave": "sine", "frequency": 440, "duration": 1}]})",
       "sounds/Bad.json.gain: expected a number"},
      {R"({"channels": 6, "voices": [{"wave": "sine", "frequency": 440, "duration": 1}]})",
       "sounds/Bad.json.channels: value 6 outside 1..2"},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": ["C4", "H4:2"]}]})",
       "sounds/Bad.json.tracks[0].notes[1]: unknown note \"H4\""},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": ["C4:x"]}]})",
       "sounds/Bad.json.tracks[0].notes[0]: bad length \"x\""},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "piano", "notes": ["C4"]}]})",
       "sounds/Bad.json.tracks[0].instrument: no instrument \"piano\""},
      {R"({"instruments": {"p": {"wave": "sine", "frequency": 300}}, "tracks": [{"instrument": "p", "notes": ["C4"]}]})",
       "sounds/Bad.json.instruments.p.frequency: a tonal instrument layer takes its pitch from the notes"},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": [{"note": 200}]}]})",
       "sounds/Bad.json.tracks[0].notes[0].note: MIDI note 200 outside 0..127"},
      {R"({"tempo": 60, "instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "repeat": 100, "notes": ["C4:4"]}]})",
       "sounds/Bad.json: the clip would last 400"},
      {R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0, "envelope": {"release": 0}}]})",
       "sounds/Bad.json: the clip has no length"},
      {R"({"comment": "nothing to play"})", "sounds/Bad.json: a recipe needs voices, tracks or both"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, or First() would go on returning the error of an earlier one.
    JsonErrors errors;
    std::optional<SoundRecipe> recipe = LoadSoundRecipe(Write("Bad.json", c.text), errors);
    EXPECT_FALSE(recipe) << c.text;
    // A substring is enough, so the expected text may stop before the end of the message, as
    // "would last 400" does.
    EXPECT_THAT(errors.First(), HasSubstr(c.error)) << c.text;
  }
}

// "C999999999" overflowed the MIDI number's arithmetic and "C357913941" wrapped round to a note that
// passed: the octave is range-checked before it is computed with, wherever a note name stands.
TEST_F(SoundRecipeReaderTest, NoteNamesWithOctavesOutOfRangeAreErrorsBeforeAnyArithmetic) {
  struct Case {
    const char* text;
    const char* error;  // nullptr: valid
  };
  // With the usual MIDI formula, 12 * (octave + 1) plus the step in the octave, C357913941 gives
  // 4294967304. That is 2^32 + 8, which wraps to 8 in 32 bits and looks like a valid note. The
  // octaves allowed are -1 to 9, so the valid cases use both ends of the MIDI range: C-1 is 12 * 0
  // + 0 = 0 and G9 is 12 * 10 + 7 = 127. The cases cover note, endNote, chords in track text and
  // note arrays.
  const Case cases[] = {
      {R"({"voices": [{"wave": "sine", "note": "C999999999", "duration": 1}]})",
       "sounds/Bad.json.voices[0].note: octave \"999999999\" of the note \"C999999999\""},
      {R"({"voices": [{"wave": "sine", "note": "C357913941", "duration": 1}]})", "sounds/Bad.json.voices[0].note: octave"},
      {R"({"voices": [{"wave": "sine", "note": "A4", "endNote": "F#99999999999999999999999", "duration": 1}]})",
       "sounds/Bad.json.voices[0].endNote: octave"},
      {R"({"voices": [{"wave": "sine", "note": "Bb-2", "duration": 1}]})", "sounds/Bad.json.voices[0].note: octave \"-2\""},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": ["C4", "E4+G10:2"]}]})",
       "sounds/Bad.json.tracks[0].notes[1]: octave \"10\" of the note \"G10\" in \"E4+G10:2\" outside -1..9"},
      {R"({"instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": [{"note": ["C4", "D2147483648"]}]}]})",
       "sounds/Bad.json.tracks[0].notes[0].note[1]: octave"},
      {R"({"comment": "C999999999 in a comment is text", "voices": [{"wave": "sine", "note": "G9", "duration": 0.1}]})", nullptr},
      {R"({"voices": [{"wave": "sine", "note": "C-1", "endNote": "G9", "duration": 0.1}]})", nullptr},
  };
  for (const Case& c : cases) {
    JsonErrors errors = ValidateSoundFile(Write("Bad.json", c.text));
    // A null pointer marks a valid recipe. It must be handled before the comparison below, which
    // needs a string.
    if (!c.error) {
      EXPECT_TRUE(errors.ok()) << c.text << " " << errors.First();
      continue;
    }
    EXPECT_THAT(errors.First(), HasSubstr(c.error)) << c.text;
  }
}

TEST_F(SoundRecipeReaderTest, AMissingFileIsAnErrorNotACrash) {
  JsonErrors errors = ValidateSoundFile(dir_.path() / "sounds" / "Nowhere.json");
  // The message names the file by its folder and file name, without the path of the temporary
  // directory, so it reads the same on every machine.
  EXPECT_EQ(errors.First(), "sounds/Nowhere.json: cannot read the file");
}

TEST_F(SoundRecipeReaderTest, AValidRecipeKeepsItsFileNameAndEveryError) {
  JsonErrors errors;
  std::optional<SoundRecipe> recipe =
      LoadSoundRecipe(Write("Chime.json", R"({"voices": [{"wave": "triangle", "note": "A4", "duration": 0.1}]})"), errors);
  ASSERT_TRUE(recipe) << errors.First();
  // The recipe takes its name from the file name without the extension.
  EXPECT_EQ(recipe->name, "Chime");
  // The note name is already turned into a frequency when the recipe is read: A4 is 440 Hz.
  EXPECT_NEAR(recipe->voices[0].frequency, 440.0f, 1e-3f);

  // A folder with two broken files and a broken mixer reports all three.
  Write("One.json", R"({"voices": [{"wave": "sin", "frequency": 1, "duration": 1}]})");
  Write("Two.json", R"({"voices": 3})");
  std::filesystem::create_directories(dir_.path() / "sounds" / "mixers");
  std::ofstream(dir_.path() / "sounds" / "mixers" / "Music.json")
      << R"({"groups": {"A": 1}, "snapshots": {"Quiet": {"B": 0}}})";
  // Validation goes on after a broken file. The errors come in a fixed order, the sounds by name
  // and then the mixers, which the indices below depend on.
  JsonErrors folder = ValidateSoundFolder(dir_.path() / "sounds");
  ASSERT_EQ(folder.all().size(), 3u) << folder.First();
  EXPECT_EQ(folder.all()[0].path, "sounds/One.json.voices[0].wave");
  EXPECT_EQ(folder.all()[1].ToString(), "sounds/Two.json.voices: expected an array");
  // The snapshot sets a group B that the groups do not declare. Paths of mixer files begin with
  // "mixers/" and not with "sounds/".
  EXPECT_EQ(folder.all()[2].ToString(), "mixers/Music.json.snapshots.Quiet.B: no group \"B\" in groups");
}

TEST(SoundContentTest, TheShippedSoundsAreValidAndSoundLikeWhatTheyAre) {
  std::filesystem::path sounds = test::ContentDir() / "sounds";
  JsonErrors errors = ValidateSoundFolder(sounds);
  EXPECT_TRUE(errors.ok()) << errors.First();

  // The bounds are ranges rather than exact lengths, so a sound can be retuned without touching
  // the test as long as it keeps its character: a click stays short and a theme stays long and
  // looping.
  struct Case {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
  };
  const Case cases[] = {{"ButtonClick", 0.01f, 0.1f, false}, {"Hit", 0.05f, 0.5f, false},
                        {"BlowSwing", 0.1f, 0.6f, false},    {"Coin", 0.1f, 0.8f, false},
                        {"DoorOpen", 0.3f, 1.5f, false},     {"ThemeMenu", 8.0f, 16.0f, true},
                        {"ThemeCavesCalm", 8.0f, 16.0f, true}};
  for (const Case& c : cases) {
    JsonErrors loadErrors;
    // The name in the table is also the file name, so renaming a shipped sound means changing its
    // row too.
    std::optional<SoundRecipe> recipe = LoadSoundRecipe(sounds / (std::string(c.name) + ".json"), loadErrors);
    ASSERT_TRUE(recipe) << c.name << ": " << loadErrors.First();
    PcmClip clip = Synthesize(*recipe);
    EXPECT_GE(clip.seconds(), c.minSeconds) << c.name;
    EXPECT_LE(clip.seconds(), c.maxSeconds) << c.name;
    EXPECT_EQ(clip.loop, c.loop) << c.name;
    float peak = 0.0f;
    // The peak is the largest distance from zero on either side, so a negative swing counts as
    // much as a positive one.
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.2f) << c.name << " is too quiet";
    // Full scale is 1, so a peak below it leaves the waveform's tops uncut.
    EXPECT_LT(peak, 1.0f) << c.name << " clips";
  }
}

}  // namespace
}  // namespace lf

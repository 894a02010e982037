/*
 * Turns the JSON of a sound recipe into a SoundRecipe, checking field names, types and ranges on
 * the way. LoadSoundRecipe parses the file and calls ReadSoundRecipe, which reads the effect
 * voices, then the instruments, then the tracks; a track looks up its instrument by name, so that
 * order matters. Reading goes on after a bad field with a fallback in its place, so one run can
 * report several mistakes. The readers built here for nested values write to the same error list
 * as their parent, and the clip's length is worked out through ClipSeconds only while that list is
 * empty.
 */
#include "platform/audio/SoundRecipeReader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/audio/ContentFile.h"
#include "platform/audio/NoteName.h"
#include "platform/audio/SoundSynthesizer.h"

namespace lf {
namespace {

constexpr float MAX_FREQUENCY = 20000.0f;
constexpr float MAX_SECONDS_FIELD = 60.0f;

// Fields a recipe does not know are errors, so a misspelt "atack" is found rather than ignored.
void RejectUnknownFields(const JsonReader& reader, std::initializer_list<std::string_view> known) {
  if (!reader.value().is_object()) return;
  for (const auto& [key, value] : reader.value().items()) {
    // The match is exact, so "Attack" is refused where "attack" is known.
    if (std::find(known.begin(), known.end(), key) == known.end()) reader.FieldError(key, "unknown field");
  }
}

// Default stream formatting keeps messages short: 60 prints as "60", where std::to_string would
// give "60.000000".
std::string ToText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Returns the fallback when the field is absent, unreadable or out of range; an absent field is an
// error only when it is required. The fallback itself is not held to min and max.
float FloatIn(const JsonReader& reader, std::string_view key, float min, float max, float fallback,
              Presence presence = Presence::Optional) {
  if (!reader.Has(key)) {
    if (presence == Presence::Required) reader.FieldError(key, "missing");
    return fallback;
  }
  // A longer error list after the call means Float has already reported the field. Returning then
  // keeps a fallback that lies outside the range from causing a second error.
  std::size_t before = reader.errors().all().size();
  float value = reader.Float(key, fallback);
  if (reader.errors().all().size() != before) return fallback;
  if (value < min || value > max) {
    reader.FieldError(key, "value " + ToText(value) + " outside " + ToText(min) + ".." + ToText(max));
    return fallback;
  }
  return value;
}

// Empty only when the field is absent. A field that is present but bad gives min along with its
// error, so the result still counts as set.
std::optional<float> OptionalFloatIn(const JsonReader& reader, std::string_view key, float min, float max) {
  if (!reader.Has(key)) return std::nullopt;
  return FloatIn(reader, key, min, max, min);
}

// A note given as a name ("C4") or a MIDI number (60).
std::optional<int> NoteOf(const JsonReader& reader) {
  const Json& value = reader.value();
  if (value.is_string()) {
    std::optional<int> note = ParseNoteName(value.get<std::string>());
    if (!note) reader.Error("unknown note \"" + value.get<std::string>() + "\"; expected a name like C4, F#3 or Bb2");
    return note;
  }
  // Only whole numbers are notes: 60.5 falls through to the error at the end.
  if (value.is_number_integer()) {
    int note = reader.AsInt();
    if (note < 0 || note > 127) {
      reader.Error("MIDI note " + std::to_string(note) + " outside 0..127");
      return std::nullopt;
    }
    return note;
  }
  reader.Error("expected a note name or a MIDI number");
  return std::nullopt;
}

// A frequency in Hz from "<prefix>frequency" or a note from "<noteKey>"; nothing when neither is given.
std::optional<float> PitchOf(const JsonReader& reader, std::string_view frequencyKey, std::string_view noteKey) {
  // Giving both keys returns nothing, just as giving neither does, so a caller that must tell the
  // two apart has to ask Has again, as ReadVoice does.
  if (reader.Has(frequencyKey) && reader.Has(noteKey)) {
    reader.FieldError(noteKey, "give either " + std::string(frequencyKey) + " or " + std::string(noteKey) + ", not both");
    return std::nullopt;
  }
  // A bad frequency comes back as 440 with an error, while a bad note comes back as nothing.
  if (reader.Has(frequencyKey)) return FloatIn(reader, frequencyKey, 1.0f, MAX_FREQUENCY, 440.0f);
  if (reader.Has(noteKey)) {
    JsonErrors& errors = reader.errors();
    // The nested reader gets a longer path but the same error list, so NoteOf's errors name the
    // note field.
    std::optional<int> note = NoteOf(JsonReader(reader.value()[std::string(noteKey)], errors,
                                                reader.path() + "." + std::string(noteKey)));
    if (note) return NoteFrequency(static_cast<float>(*note));
  }
  return std::nullopt;
}

Waveform ReadWave(const JsonReader& reader) {
  static constexpr std::array<std::pair<std::string_view, Waveform>, 5> NAMES = {{{"sine", Waveform::Sine},
                                                                                  {"square", Waveform::Square},
                                                                                  {"triangle", Waveform::Triangle},
                                                                                  {"saw", Waveform::Saw},
                                                                                  {"noise", Waveform::Noise}}};
  std::string name = reader.String("wave", "", Presence::Required);
  for (const auto& [text, wave] : NAMES) {
    if (name == text) return wave;
  }
  if (!name.empty()) {
    reader.FieldError("wave", "unknown waveform \"" + name + "\"; expected sine, square, triangle, saw or noise");
  }
  return Waveform::Sine;
}

Envelope ReadEnvelope(const JsonReader& parent) {
  Envelope envelope;
  if (!parent.Has("envelope")) return envelope;
  JsonReader reader = parent.Object("envelope");
  RejectUnknownFields(reader, {"attack", "decay", "sustain", "release"});
  envelope.attack = FloatIn(reader, "attack", 0.0f, MAX_SECONDS_FIELD, envelope.attack);
  envelope.decay = FloatIn(reader, "decay", 0.0f, MAX_SECONDS_FIELD, envelope.decay);
  envelope.sustain = FloatIn(reader, "sustain", 0.0f, 1.0f, envelope.sustain);
  envelope.release = FloatIn(reader, "release", 0.0f, MAX_SECONDS_FIELD, envelope.release);
  return envelope;
}

// An effect voice states its own pitch and must have a duration. An instrument layer gets its
// pitch and length from the notes played on it, so the two accept different fields.
enum class VoiceUse { Effect, Instrument };

VoiceRecipe ReadVoice(const JsonReader& reader, VoiceUse use) {
  if (use == VoiceUse::Effect) {
    RejectUnknownFields(reader, {"comment", "wave", "frequency", "note", "endFrequency", "endNote", "slide", "slideTime", "duty",
                                 "duration", "offset", "gain", "pan", "seed", "lowPass", "highPass", "envelope"});
  } else {
    RejectUnknownFields(reader, {"comment", "wave", "frequency", "slideSemitones", "slide", "slideTime", "duty", "duration",
                                 "offset", "gain", "pan", "detune", "octave", "seed", "lowPass", "highPass",
                                 "envelope"});
  }
  VoiceRecipe voice;
  voice.wave = ReadWave(reader);
  bool noise = voice.wave == Waveform::Noise;
  if (use == VoiceUse::Effect) {
    std::optional<float> start = PitchOf(reader, "frequency", "note");
    if (start) {
      voice.frequency = *start;
    } else if (noise) {
      // Noise may go without a pitch: at 0 Render draws a new random value for each sample.
      voice.frequency = 0.0f;
    } else if (!reader.Has("frequency") && !reader.Has("note")) {
      // Reported only when neither key is there; otherwise PitchOf has already added the error
      // that explains the empty result.
      reader.FieldError("frequency", "missing (give frequency or note)");
    }
    voice.endFrequency = PitchOf(reader, "endFrequency", "endNote");
    // The 0.1 is only ever used together with an error, because the field is required.
    voice.duration = FloatIn(reader, "duration", 0.0f, MAX_SECONDS_FIELD, 0.1f, Presence::Required);
  } else {
    if (reader.Has("frequency") && !noise) {
      reader.FieldError("frequency", "a tonal instrument layer takes its pitch from the notes");
    }
    // Zero is allowed here, unlike in PitchOf, and selects white noise for the layer. For tonal
    // layers the 0 is unused, as CollectEvents computes the pitch from the note.
    voice.frequency = noise ? FloatIn(reader, "frequency", 0.0f, MAX_FREQUENCY, 0.0f) : 0.0f;
    voice.slideSemitones = OptionalFloatIn(reader, "slideSemitones", -96.0f, 96.0f);
    voice.duration = OptionalFloatIn(reader, "duration", 0.0f, MAX_SECONDS_FIELD);
    // In hundredths of a semitone, so the limits are one octave either way: 1200 / 100 = 12
    // semitones.
    voice.detune = FloatIn(reader, "detune", -1200.0f, 1200.0f, 0.0f);
    voice.octave = reader.IntIn("octave", -4, 4, 0);
  }
  std::string slide = reader.String("slide", "exponential");
  if (slide == "linear") {
    voice.slide = SlideCurve::Linear;
  } else if (slide != "exponential") {
    reader.FieldError("slide", "unknown curve \"" + slide + "\"; expected linear or exponential");
  }
  // The lower limit keeps the value usable as a divisor, since Render divides the elapsed time by
  // it.
  voice.slideTime = OptionalFloatIn(reader, "slideTime", 0.001f, MAX_SECONDS_FIELD);
  voice.duty = FloatIn(reader, "duty", 0.01f, 0.99f, voice.duty);
  voice.offset = FloatIn(reader, "offset", 0.0f, MAX_SECONDS_FIELD, 0.0f);
  voice.gain = FloatIn(reader, "gain", 0.0f, 16.0f, 1.0f);
  voice.pan = FloatIn(reader, "pan", -1.0f, 1.0f, 0.0f);
  // The range has no negative numbers and its top, 1 << 30, fits an int, so the cast keeps the
  // value. Noise voices that give no seed share seed 1 and so draw the same sequence.
  voice.seed = static_cast<std::uint32_t>(reader.IntIn("seed", 0, 1 << 30, 1));
  voice.lowPass = OptionalFloatIn(reader, "lowPass", 1.0f, MAX_FREQUENCY);
  voice.highPass = OptionalFloatIn(reader, "highPass", 1.0f, MAX_FREQUENCY);
  voice.envelope = ReadEnvelope(reader);
  return voice;
}

// "C4", "C4:2", "r:0.5", "C4+E4+G4:4".
void ReadNoteText(const JsonReader& reader, const std::string& text, NoteEvent& event) {
  std::string_view view = text;
  std::size_t colon = view.find(':');
  // Without a colon the count is npos, which takes the whole text.
  std::string_view pitches = view.substr(0, colon);
  if (colon != std::string_view::npos) {
    std::string beats(view.substr(colon + 1));
    std::istringstream in(beats);
    float value = 0.0f;
    // The number must use up all the text after the colon: "2" reaches the end of the stream,
    // while "2x" stops at the x and is refused. Zero is refused and 256 is accepted. After an
    // error the event keeps the default length set by ReadNote.
    if (!(in >> value) || !in.eof() || value <= 0.0f || value > 256.0f) {
      reader.Error("bad length \"" + beats + "\" in \"" + text + "\"; expected beats like C4:2");
    } else {
      event.beats = value;
    }
  }
  // Tested after the length has been read, so "r:0.5" is a rest of half a beat: an event with a
  // length and no notes.
  if (pitches == "r" || pitches == "-") return;
  // Takes one name per round: "C4+E4+G4" yields C4 and leaves "E4+G4", then E4, then G4. An
  // unknown name is reported and left out, and the rest of the chord is still read.
  while (!pitches.empty()) {
    std::size_t plus = pitches.find('+');
    std::string_view name = pitches.substr(0, plus);
    if (std::optional<int> note = ParseNoteName(name)) {
      event.notes.push_back(*note);
    } else {
      reader.Error("unknown note \"" + std::string(name) + "\" in \"" + text +
                   "\"; expected names like C4, F#3 or Bb2, r for a rest");
    }
    // This exit must come before the next line: npos + 1 wraps to 0, which would remove nothing
    // and repeat the last name forever.
    if (plus == std::string_view::npos) break;
    pitches.remove_prefix(plus + 1);
  }
}

// Accepts text, a number or an object. Only the text form understands "C4:2" and "C4+E4"; the
// object form has separate beats and an array for chords.
NoteEvent ReadNote(const JsonReader& reader, float defaultBeats) {
  NoteEvent event;
  event.beats = defaultBeats;
  const Json& value = reader.value();
  if (value.is_string()) {
    ReadNoteText(reader, value.get<std::string>(), event);
  } else if (value.is_number()) {
    if (std::optional<int> note = NoteOf(reader)) event.notes.push_back(*note);
  } else if (value.is_object()) {
    RejectUnknownFields(reader, {"note", "beats", "gain"});
    event.beats = FloatIn(reader, "beats", 0.001f, 256.0f, defaultBeats);
    event.gain = FloatIn(reader, "gain", 0.0f, 16.0f, 1.0f);
    // An object without a note is a rest that still takes up its beats.
    if (reader.Has("note")) {
      const Json& note = value["note"];
      std::string path = reader.path() + ".note";
      if (note.is_array()) {
        for (std::size_t i = 0; i < note.size(); ++i) {
          JsonReader element(note[i], reader.errors(), path + "[" + std::to_string(i) + "]");
          if (std::optional<int> midi = NoteOf(element)) event.notes.push_back(*midi);
        }
      } else if (note.is_string() && (note == "r" || note == "-")) {
        // A rest.
      } else if (std::optional<int> midi = NoteOf(JsonReader(note, reader.errors(), path))) {
        event.notes.push_back(*midi);
      }
    }
  } else {
    reader.Error("expected a note: \"C4\", \"C4:2\", a MIDI number or {\"note\", \"beats\"}");
  }
  return event;
}

// Needs recipe.instruments to be filled already, or each named instrument would be reported as
// unknown.
MusicTrack ReadTrack(const JsonReader& reader, const SoundRecipe& recipe) {
  RejectUnknownFields(reader, {"comment", "instrument", "gain", "pan", "transpose", "start", "repeat", "legato", "length", "notes"});
  MusicTrack track;
  track.instrument = reader.String("instrument", "", Presence::Required);
  if (!track.instrument.empty() && !recipe.instruments.contains(track.instrument)) {
    reader.FieldError("instrument", "no instrument \"" + track.instrument + "\" in instruments");
  }
  track.gain = FloatIn(reader, "gain", 0.0f, 16.0f, 1.0f);
  track.pan = FloatIn(reader, "pan", -1.0f, 1.0f, 0.0f);
  track.transpose = reader.IntIn("transpose", -48, 48, 0);
  track.start = FloatIn(reader, "start", 0.0f, 4096.0f, 0.0f);
  track.repeat = reader.IntIn("repeat", 1, 256, 1);
  track.legato = FloatIn(reader, "legato", 0.01f, 4.0f, 1.0f);
  // The length for notes that give none of their own; it is read ahead of the notes because the
  // callback below hands it to ReadNote.
  float defaultBeats = FloatIn(reader, "length", 0.001f, 256.0f, 1.0f);
  reader.Array(
      "notes",
      [&](const JsonReader& element, std::size_t) {
        NoteEvent event = ReadNote(element, defaultBeats);
        for (int& note : event.notes) {
          // Transposing happens here once, so the stored notes are final and the synthesizer must
          // not add track.transpose again. For example, 60 with transpose -12 is stored as 48.
          note += track.transpose;
          if (note < 0 || note > 127) element.Error("transposed note outside 0..127");
          // Keeps the stored note in the MIDI range even after an error: 120 transposed by 12
          // gives 132, is reported, and is stored as 127.
          note = std::clamp(note, 0, 127);
        }
        track.notes.push_back(std::move(event));
      },
      Presence::Required);
  return track;
}

void ReadInstruments(const JsonReader& reader, SoundRecipe& recipe) {
  if (!reader.Has("instruments")) return;
  JsonReader instruments = reader.Object("instruments");
  if (!instruments.value().is_object()) return;
  for (const auto& [name, value] : instruments.value().items()) {
    std::string path = instruments.path() + "." + name;
    std::vector<VoiceRecipe> layers;
    // An array stacks several layers that sound together on each note; a lone object is read as a
    // single layer.
    if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        layers.push_back(ReadVoice(JsonReader(value[i], reader.errors(), path + "[" + std::to_string(i) + "]"),
                                   VoiceUse::Instrument));
      }
      if (layers.empty()) reader.errors().Add(path, "an instrument needs at least one layer");
    } else if (value.is_object()) {
      layers.push_back(ReadVoice(JsonReader(value, reader.errors(), path), VoiceUse::Instrument));
    } else {
      reader.errors().Add(path, "expected a voice object or an array of voice layers");
    }
    // Stored even if its layers had errors, so that tracks using this instrument do not also
    // report it as unknown.
    recipe.instruments.emplace(name, std::move(layers));
  }
}

}  // namespace

SoundRecipe ReadSoundRecipe(const JsonReader& reader, std::string name) {
  SoundRecipe recipe;
  recipe.name = std::move(name);
  if (!reader.value().is_object()) {
    reader.Error("expected an object");
    return recipe;
  }
  RejectUnknownFields(reader, {"comment", "channels", "gain", "normalize", "voices", "tempo", "loop", "lengthBeats",
                               "instruments", "tracks"});
  // Synthesize asserts one or two channels, so a wider range here would need changes there and in
  // Render.
  recipe.channels = reader.IntIn("channels", 1, 2, 1);
  recipe.gain = FloatIn(reader, "gain", 0.0f, 16.0f, 1.0f);
  // When set, this peak level takes the place of gain in Synthesize, unless the clip is silent.
  recipe.normalize = OptionalFloatIn(reader, "normalize", 0.01f, 1.0f);
  reader.Array("voices", [&](const JsonReader& element, std::size_t) {
    recipe.voices.push_back(ReadVoice(element, VoiceUse::Effect));
  });
  recipe.tempo = FloatIn(reader, "tempo", 20.0f, 400.0f, 120.0f);
  recipe.loop = reader.Bool("loop", false);
  recipe.lengthBeats = OptionalFloatIn(reader, "lengthBeats", 0.001f, 4096.0f);
  // Must run before the tracks are read, as ReadTrack checks instrument names against this map.
  ReadInstruments(reader, recipe);
  reader.Array("tracks", [&](const JsonReader& element, std::size_t) {
    recipe.tracks.push_back(ReadTrack(element, recipe));
  });
  if (!reader.Has("voices") && !reader.Has("tracks")) reader.Error("a recipe needs voices, tracks or both");
  // A loop's length comes from lengthBeats or else the longest track. Effect voices do not count
  // towards it, so with voices alone the loop would last 0 seconds.
  if (recipe.loop && recipe.tracks.empty() && !recipe.lengthBeats) {
    reader.FieldError("loop", "a loop needs tracks or lengthBeats to know its length");
  }
  // Fallback values would make the length meaningless, so it is checked only when no error has
  // been recorded. The test covers the reader's whole list, including errors that were there
  // before this call.
  if (reader.errors().ok()) {
    float seconds = ClipSeconds(recipe);
    if (seconds <= 0.0f) reader.Error("the clip has no length: give its voices a duration or a release");
    // Exactly MAX_CLIP_SECONDS is still accepted.
    if (seconds > MAX_CLIP_SECONDS) {
      reader.Error("the clip would last " + ToText(seconds) + " s; at most " + ToText(MAX_CLIP_SECONDS) + " s");
    }
  }
  return recipe;
}

std::optional<SoundRecipe> LoadSoundRecipe(const std::filesystem::path& file, JsonErrors& errors) {
  std::optional<Json> json = ReadContentJson(file, errors);
  if (!json) return std::nullopt;
  // A separate list makes the result depend on this file alone: errors the caller collected from
  // other files would otherwise skip the length check and make a good recipe fail.
  JsonErrors local;
  // The recipe is named after the file without its extension, so "jump.json" becomes "jump".
  SoundRecipe recipe = ReadSoundRecipe(JsonReader(*json, local, ContentDisplayName(file)), file.stem().string());
  if (!local.ok()) {
    for (const JsonError& error : local.all()) errors.Add(error.path, error.message);
    return std::nullopt;
  }
  return recipe;
}

}  // namespace lf


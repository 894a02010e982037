// Note names ("C4", "F#3", "Bb2") and MIDI note numbers, with equal-tempered frequencies (A4 = 440 Hz).
#pragma once

#include <optional>
#include <string_view>

namespace lf {

// The MIDI number of a note name: a letter A-G, an optional '#' or 'b', an octave from -1 to 9
// (C4 = 60, A4 = 69). Nothing for a malformed name or a number outside 0..127.
std::optional<int> ParseNoteName(std::string_view name);

float NoteFrequency(float midiNote);

}  // namespace lf

#include "platform/audio/NoteName.h"

#include <charconv>
#include <cmath>

namespace lf {

std::optional<int> ParseNoteName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Semitones above C of each letter from A to G.
  static constexpr int LETTER_SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = LETTER_SEMITONES[letter - 'A'];
  std::size_t index = 1;
  if (index < name.size() && (name[index] == '#' || name[index] == 'b')) {
    semitone += name[index] == '#' ? 1 : -1;
    ++index;
  }
  int octave = 0;
  const char* first = name.data() + index;
  const char* last = name.data() + name.size();
  auto [end, error] = std::from_chars(first, last, octave);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  // Checked before the arithmetic below, which a huge octave would overflow.
  if (octave < -1 || octave > 9) return std::nullopt;
  int midi = (octave + 1) * 12 + semitone;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace lf

// The screens' sounds and the sound switch, on the audio service: interface clips by name and the
// stored switch that silences everything (the sound manager's switch, kept under the same key).
#pragma once

#include <string_view>

namespace lf {

class Runtime;

struct UISounds {
  static constexpr const char* SOUND_KEY = "game.sound.enable";

  // Plays the clip once as an interface sound; nothing for an empty name, a missing clip or no
  // audio service.
  static void Play(Runtime& runtime, std::string_view clip);
  // The stored switch (on when nothing is stored).
  static bool soundEnabled(Runtime& runtime);
  // Stores the switch, then sets the listener volume to 1 (on) or 0 (off).
  static void SetEnableSound(Runtime& runtime, bool value);
};

}  // namespace lf

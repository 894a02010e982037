// The screens' sounds through the sound manager: interface clips on its interface source, and the
// sound switch through it, so that screens and manager keep one switch. Without a manager (no
// template) the plain interface sounds of the audio service stand in.
#pragma once

#include <string_view>

namespace lf {

class Runtime;

struct ScreenSounds {
  // Once, as an interface sound; nothing for "" or an unknown clip.
  static void Play(Runtime& runtime, std::string_view clip);
  static bool soundEnabled(Runtime& runtime);
  static void SetEnableSound(Runtime& runtime, bool value);
  // A theme for the moment a screen stands for (the defeat jingle), and back to the theme before.
  static void SetTheme(Runtime& runtime, std::string_view clip, bool loop);
  static void PlayBackTheme(Runtime& runtime);
};

}  // namespace lf

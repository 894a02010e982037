// The seam between room scenarios and the game's music: themes and effects by clip name. The sound
// manager implements it and is set as the runtime service ScenarioMusic; without one, scenarios
// play nothing.
#pragma once

#include <string>

namespace lf {

class Runtime;

class ScenarioMusic {
 public:
  virtual ~ScenarioMusic() = default;
  // Makes clipName the looping background theme ("ThemeCavesFight", "ThemeBoss").
  virtual void PlayTheme(const std::string& clipName) = 0;
  // Goes back to the theme that played before the last PlayTheme.
  virtual void PlayPrevious() = 0;
  // Plays a one-shot effect ("WaveStart", "RoomCleared", "TrapFire").
  virtual void PlayEffect(const std::string& clipName) = 0;

  // The runtime's service, or nullptr.
  static ScenarioMusic* Find(Runtime& runtime);
};

}  // namespace lf

// Pausing and scene switching, and the names of the game's scenes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lf {

class Runtime;

struct Game {
  // The scenes of the build in build order; a scene index is a position in this list.
  static constexpr std::array<std::string_view, 5> SCENES{"Boot", "Menu", "Town", "Level", "Credits"};

  // Time scale 0 while paused, 1 otherwise (no counting: one unpause undoes any number of pauses).
  static void SetPause(Runtime& runtime, bool value);
  // Asks for the scene to replace the current one at the end of the frame.
  static void LoadScene(Runtime& runtime, std::string_view sceneName);
  static void LoadScene(Runtime& runtime, int sceneIndex);
  static void Restart(Runtime& runtime);
};

struct SceneLoader {
  static void LoadMenu(Runtime& runtime) { Game::LoadScene(runtime, "Menu"); }
  static void LoadTown(Runtime& runtime) { Game::LoadScene(runtime, "Town"); }
  static void LoadDungeon(Runtime& runtime) { Game::LoadScene(runtime, "Level"); }
  static void LoadCredits(Runtime& runtime) { Game::LoadScene(runtime, "Credits"); }
  static bool isMenuLoaded(const Runtime& runtime);
};

}  // namespace lf

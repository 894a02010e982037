/*
 * Forwards pause, load and restart requests to the Runtime and keeps no state of its own.
 */
#include "core/scenes/Game.h"

#include <cassert>

#include "platform/scene/Runtime.h"

namespace lf {

void Game::SetPause(Runtime& runtime, bool value) { runtime.SetTimeScale(value ? 0.0f : 1.0f); }

void Game::LoadScene(Runtime& runtime, std::string_view sceneName) { runtime.LoadScene(std::string(sceneName)); }

void Game::LoadScene(Runtime& runtime, int sceneIndex) {
  // Checked only in builds with assertions, so callers must pass 0 to 4; index 2 loads "Town".
  assert(sceneIndex >= 0 && sceneIndex < static_cast<int>(SCENES.size()));
  LoadScene(runtime, SCENES[static_cast<std::size_t>(sceneIndex)]);
}

void Game::Restart(Runtime& runtime) { runtime.LoadScene(runtime.activeSceneName()); }

bool SceneLoader::isMenuLoaded(const Runtime& runtime) { return runtime.activeSceneName() == "Menu"; }

}  // namespace lf

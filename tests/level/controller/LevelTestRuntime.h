// A runtime for floor driver tests: the game's headless runtime over a store the test owns (so a
// second runtime on the same store is an app restart).
#pragma once

#include <functional>

#include "level/controller/LevelController.h"
#include "level/rooms/Room.h"
#include "support/GameTestRuntime.h"

namespace lf::test {

class LevelTestRuntime : public GameTestRuntime {
 public:
  // `more` registers further component types (a development scene's).
  explicit LevelTestRuntime(KeyValueStore& store, std::uint64_t seed = 7,
                            const std::function<void(ComponentRegistry&)>& more = {})
      : GameTestRuntime(Options{seed, &store, more}) {}

  // A scene "Level" made in code with the floor driver; started by the next frame.
  LevelController& AddController() {
    Node* node = scene().CreateNode("Level");
    return *node->AddComponent<LevelController>();
  }

  // Room objects left in the scene.
  int RoomCount() {
    int rooms = 0;
    for (Node* root : scene().Roots()) rooms += root->GetComponent<Room>() != nullptr;
    return rooms;
  }
};

}  // namespace lf::test

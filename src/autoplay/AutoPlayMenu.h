// The scripted player's way through the main menu into a new game: the new-game button (yes to the
// question whether to replace a game in progress), then in the hero customisation the random look
// a seeded number of times, a random name, and start. It clicks the screens' buttons with the
// mouse where they are drawn, as a player would.
#pragma once

#include <cstdint>

namespace lf {

class AutoPlayHands;
class Node;
class Runtime;

class AutoPlayMenu {
 public:
  AutoPlayMenu(Runtime& runtime, AutoPlayHands& hands, std::uint64_t seed);

  // In the "Menu" scene: one click when one is due. False when there is nothing to click (the
  // screens are not up yet, or it is another scene).
  bool Step(long frame);

 private:
  bool Click(const Node* button);

  Runtime& runtime_;
  AutoPlayHands& hands_;
  int looks_ = 1;  // random looks still to draw
  bool named_ = false;
  long frame_ = 0;
  long next_ = 0;
};

}  // namespace lf

// The keyboard keys the game reads, by their place on the keyboard (WASD stays under the left
// hand on any layout). Typed text arrives separately as UTF-8.
#pragma once

namespace lf {

enum class Key {
  Up, Down, Left, Right,
  Space, Enter, Escape, Tab, Backspace, Delete,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

inline constexpr int KEY_COUNT = static_cast<int>(Key::Digit9) + 1;

}  // namespace lf

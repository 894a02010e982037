// The scripted player's hands: the keys, the mouse and the game controller's stick as a person
// works them (a key tapped goes down for one frame and up the next, a click is a press and a release
// on the next frame), written into the input state the game reads. Every write is also kept as a
// step of the recording when one is being made.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "autoplay/InputRecording.h"
#include "platform/input/Key.h"

namespace lf {

class InputState;

class AutoPlayHands {
 public:
  // `recording` may be null (nothing is kept).
  AutoPlayHands(InputState& input, InputRecording* recording) : input_(input), recording_(recording) {}

  // At the start of every frame, after the input state's NextFrame: lets go of last frame's taps
  // and clicks.
  void BeginFrame(long frame);

  void Tap(Key key);
  bool tapping(Key key) const;
  // A click at the pixel (rounded to whole pixels). Nothing while the last click is still held.
  void Click(glm::vec2 pixel);
  bool clicking() const { return mouseHeld_; }
  // The left stick held in a direction of the screen (x right, y up); zero lets it go.
  void Stick(glm::vec2 direction);

 private:
  void Write(InputStep::Op op, int code, int x, int y = 0);

  InputState& input_;
  InputRecording* recording_;
  long frame_ = 0;
  std::vector<Key> tapped_;  // keys that went down this frame
  bool mouseHeld_ = false;
  bool mouseDownThisFrame_ = false;
  glm::ivec2 mousePixel_{0};
  glm::ivec2 stick_{0};
  bool padConnected_ = false;
};

}  // namespace lf

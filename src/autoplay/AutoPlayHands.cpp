#include "autoplay/AutoPlayHands.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.h"

namespace lf {

void AutoPlayHands::Write(InputStep::Op op, int code, int x, int y) {
  const InputStep step{frame_, op, code, x, y};
  ApplyInputStep(step, input_);
  if (recording_) recording_->steps.push_back(step);
}

void AutoPlayHands::BeginFrame(long frame) {
  frame_ = frame;
  // A key that went down last frame comes up now: one control press per tap.
  for (const Key key : tapped_) Write(InputStep::Op::Key, static_cast<int>(key), 0);
  tapped_.clear();
  if (mouseHeld_) {
    Write(InputStep::Op::MouseUp, 0, mousePixel_.x, mousePixel_.y);
    mouseHeld_ = false;
  }
}

void AutoPlayHands::Tap(Key key) {
  // A key let go this frame is pressed again on the next: one frame cannot both release and press it.
  if (tapping(key) || input_.KeyHeld(key) || input_.KeyWentUp(key)) return;
  Write(InputStep::Op::Key, static_cast<int>(key), 1);
  tapped_.push_back(key);
}

bool AutoPlayHands::tapping(Key key) const { return std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end(); }

void AutoPlayHands::Click(glm::vec2 pixel) {
  if (mouseHeld_) return;
  mousePixel_ = glm::ivec2(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
  Write(InputStep::Op::MouseMove, 0, mousePixel_.x, mousePixel_.y);
  Write(InputStep::Op::MouseDown, 0, mousePixel_.x, mousePixel_.y);
  mouseHeld_ = true;
}

void AutoPlayHands::Stick(glm::vec2 direction) {
  const glm::ivec2 value(static_cast<int>(std::lround(std::clamp(direction.x, -1.0f, 1.0f) * 1000.0f)),
                         static_cast<int>(std::lround(std::clamp(direction.y, -1.0f, 1.0f) * 1000.0f)));
  if (value == stick_) return;
  if (!padConnected_) {
    Write(InputStep::Op::PadConnect, 0, 1);
    padConnected_ = true;
  }
  if (value.x != stick_.x) Write(InputStep::Op::PadAxis, static_cast<int>(GamepadAxis::LeftX), value.x);
  if (value.y != stick_.y) Write(InputStep::Op::PadAxis, static_cast<int>(GamepadAxis::LeftY), value.y);
  stick_ = value;
}

}  // namespace lf

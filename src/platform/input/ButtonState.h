// A key or button over one frame: whether it is held, and whether it went down or up this frame.
#pragma once

namespace lf {

struct ButtonState {
  bool held = false;
  bool wentDown = false;  // pressed during this frame (held may be false again after a quick tap)
  bool wentUp = false;    // released during this frame

  void Press() {
    if (held) return;
    held = true;
    wentDown = true;
  }
  void Release() {
    if (!held) return;
    held = false;
    wentUp = true;
  }
  void ClearEdges() { wentDown = wentUp = false; }
  // Whether it was held when the frame began, told from the edges.
  bool heldBefore() const { return wentDown ? held && wentUp : held || wentUp; }
};

}  // namespace lf

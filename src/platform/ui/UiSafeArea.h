// Fits its node's UiRect to the screen's safe area (keeping panels out of notches and rounded
// corners), again whenever the safe area or the screen changes (a rotation, a resize).
#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/ui/UiScreen.h"

namespace lf {

class UiSafeArea : public Component {
 public:
  // Sets the rectangle's anchors to the safe area (in its parent's rectangle) with no offsets.
  // False when the node has no UiRect or is not under a canvas.
  bool Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void Update(float deltaTime) override;

 private:
  std::optional<UiScreen> applied_;  // the screen last fitted to
};

}  // namespace lf

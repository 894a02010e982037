// Clips the drawing (and the pointer hits) of its node's subtree to the node's rectangle: lists
// that scroll, bars that reveal. Nested masks clip to their overlap.
#pragma once

#include "platform/scene/Component.h"

namespace lf {

class UiRectMask final : public Component {};

}  // namespace lf

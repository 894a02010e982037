// Keeps a screen's panel inside its parent (the safe area) less a margin and no bigger than a
// largest size, centred: the panel fills a phone and stays a readable block on a 4K monitor.
#pragma once

#include <glm/vec2.hpp>

namespace lf {

class Node;

// Sets the panel's rect to a centred box of min(parent size − 2 × margin, maxSize); nothing when
// the panel or its parent has no rect.
void FitPanel(Node& panel, glm::vec2 maxSize, float margin);

}  // namespace lf

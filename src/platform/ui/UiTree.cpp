// Finding the canvases.
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// Walks parents before children, so an outer canvas is collected ahead of those nested in it. An
// inactive or dying node hides its whole subtree; a disabled canvas is merely left out, and its
// children are still searched.
void Collect(Node& node, std::vector<UiCanvas*>& out) {
  if (!node.activeSelf() || node.destroying()) return;
  if (UiCanvas* canvas = detail::ExactComponent<UiCanvas>(node); canvas && canvas->enabled()) out.push_back(canvas);
  for (Node* child : node.children()) Collect(*child, out);
}

}  // namespace

void CollectCanvases(const Runtime& runtime, std::vector<UiCanvas*>& out) {
  out.clear();
  for (Scene* scene : {&runtime.scene(), &runtime.persistentScene()}) {
    for (Node* root : scene->Roots()) Collect(*root, out);
  }
  // The sort must be stable to keep scene order among equals: canvases A, B, C with orders 1, 0, 1
  // come out as B, A, C.
  std::stable_sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
}

}  // namespace lf

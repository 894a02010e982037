// Render frame reuse.
#include "platform/render/RenderFrame.h"

namespace lf {

// screenSize and lighting.ambient are not reset: they keep their values until the next fill
// overwrites them.
void RenderFrame::Clear() {
  cameras.clear();
  lighting.directional.clear();
  lighting.points.clear();
  meshes.clear();
  sprites.clear();
  texts.clear();
  particles.clear();
  screenQuads.clear();
}

}  // namespace lf

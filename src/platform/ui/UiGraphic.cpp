// Graphics' shared fields and the clipped, faded quad output.
#include "platform/ui/UiGraphic.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/ui/UiArea.h"

namespace lf {

void UiDrawContext::Add(ScreenQuad quad) const {
  quad.color.a *= alpha;
  if (quad.color.a <= 0.0f || quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
  if (clip) quad.clip = quad.clip ? IntersectScreenRects(*quad.clip, *clip) : *clip;
  if (quad.clip) {
    const ScreenRect visible = IntersectScreenRects(quad.rect, *quad.clip);
    if (visible.width <= 0.0f || visible.height <= 0.0f) return;
    // A quad wholly inside its clip needs none, which saves the back end the cutting.
    if (visible.x == quad.rect.x && visible.y == quad.rect.y && visible.width == quad.rect.width &&
        visible.height == quad.rect.height) {
      quad.clip.reset();
    }
  }
  out->push_back(quad);
}

void UiGraphic::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  color = f.Color("color", color);
  raycastTarget = f.Bool("raycastTarget", raycastTarget);
}

}  // namespace lf

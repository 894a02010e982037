/*
 * Turns lists of layer numbers into masks and lets a launched object be destroyed only once.
 */
#include "units/projectiles/Mount.h"

#include "platform/json/JsonReader.h"

namespace lf {

LayerMask ReadLayerMask(const JsonReader& reader, std::string_view key, LayerMask fallback) {
  if (!reader.Has(key)) return fallback;
  LayerMask mask = NO_LAYERS;
  reader.Array(key, [&](const JsonReader& element, std::size_t) {
    const int layer = element.AsInt(-1);
    if (layer < 0 || layer >= LAYER_COUNT) {
      // A bad number is reported and skipped while the rest still count; an empty list gives
      // NO_LAYERS, not the fallback.
      element.Error("a layer must lie in 0..31");
      return;
    }
    mask |= LayerBit(layer);
  });
  return mask;
}

void Mount::Remove() {
  if (removed_) return;
  removed_ = true;
  node().Destroy();
}

}  // namespace lf

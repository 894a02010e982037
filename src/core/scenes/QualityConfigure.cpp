/*
 * Configure reads both values within their limits, and Awake copies them into the runtime's
 * settings, so configured values count only if Configure ran first.
 */
#include "core/scenes/QualityConfigure.h"

#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

void QualityConfigure::Configure(const ComponentConfig& config) {
  targetFrameRate = config.fields().IntIn("targetFrameRate", 1, 240, targetFrameRate);
  qualityLevel = config.fields().IntIn("qualityLevel", 0, 6, qualityLevel);
}

void QualityConfigure::Awake() {
  runtime().settings().targetFrameRate = targetFrameRate;
  runtime().settings().qualityLevel = qualityLevel;
}

}  // namespace lf

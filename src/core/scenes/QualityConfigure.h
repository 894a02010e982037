// Sets the application's target frame rate and quality level when created.
#pragma once

#include "platform/scene/Component.h"

namespace lf {

class QualityConfigure : public Component {
 public:
  int targetFrameRate = 30;
  int qualityLevel = 6;

  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;
};

}  // namespace lf

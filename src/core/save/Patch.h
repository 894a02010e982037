// Base of the one-time data migrations run at boot; `id` is the store key recording that it ran.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace lf {

class Patch : public Component {
 public:
  std::string id;

  // The int under `id` is above 0. Setting writes 1 or 0 under `id`.
  bool applied() const;
  void SetApplied(bool value);

  virtual void Apply() {}

  void Configure(const ComponentConfig& config) override;
};

}  // namespace lf

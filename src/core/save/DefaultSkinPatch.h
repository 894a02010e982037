// Migration: gives the hero of an unfinished stored game the default skin of body type 0.
#pragma once

#include <string>

#include "core/save/Patch.h"

namespace lf {

class DefaultSkinPatch : public Patch {
 public:
  // Content path of the skin catalogue.
  std::string skinConfig = "heroes/Skins";

  void Configure(const ComponentConfig& config) override;
  void Apply() override;
};

}  // namespace lf

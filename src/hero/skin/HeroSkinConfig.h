// The hero skin catalogue: skin and hair colours, and per body type the default skin and how many
// faces and hair styles it offers. Read from content/heroes/Skins.json.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

struct SkinConfig {
  Data::Hero::Skin defaultSkin;
  std::vector<std::string> hairMeshes;
  std::vector<std::string> faceTextures;
};

struct HeroSkinConfig {
  static constexpr const char* PATH = "heroes/Skins";

  std::vector<glm::vec4> skinColors;
  std::vector<SkinConfig> skinConfigs;  // one per body type
  std::vector<glm::vec4> hairColors;

  // The default skin of a body type; type 0's for a type out of range (and a zero skin when the
  // catalogue is empty).
  Data::Hero::Skin DefaultSkin(int type) const;

  static HeroSkinConfig Read(const JsonReader& reader);
};

}  // namespace lf

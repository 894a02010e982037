// The hero skin catalogue: skin and hair colours, and per body type the default skin, how many
// faces and hair styles it offers and its voice. Read from content/heroes/Skins.json.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

// A body type's voice (clip names); an empty list leaves the hero template's own clips.
struct SkinAudioConfig {
  std::string selectClip;                // the cry when the body type is chosen
  std::vector<std::string> chargeClips;  // the skill cry
  std::vector<std::string> woundClips;
  std::vector<std::string> deathClips;
};

struct SkinConfig {
  Data::Hero::Skin defaultSkin;
  std::vector<std::string> hairMeshes;
  std::vector<std::string> faceTextures;
  SkinAudioConfig audioConfig;  // "audioConfig", optional
};

struct HeroSkinConfig {
  static constexpr const char* PATH = "heroes/Skins";

  std::vector<glm::vec4> skinColors;
  std::vector<SkinConfig> skinConfigs;  // one per body type
  std::vector<glm::vec4> hairColors;

  // The default skin of a body type; type 0's for a type out of range (and a zero skin when the
  // catalogue is empty).
  Data::Hero::Skin DefaultSkin(int type) const;
  // The voice of a body type; type 0's for a type out of range (and none when the catalogue is empty).
  const SkinAudioConfig& AudioConfig(int type) const;

  static HeroSkinConfig Read(const JsonReader& reader);
};

}  // namespace lf

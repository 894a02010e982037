// The hero skin catalogue: skin and hair colours, and per body type the default skin, its body
// look, faces, hair styles and voice; and the resolved look of one stored skin (HeroSkin). Read
// from content/heroes/Skins.json. Looks are template names: see docs/appearance.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/data/Data.h"
#include "platform/json/JsonReader.h"

namespace lf {

class Random;

// A body type's voice (clip names); an empty list leaves the hero template's own clips.
struct SkinAudioConfig {
  std::string selectClip;                // the cry when the body type is chosen
  std::vector<std::string> chargeClips;  // the skill cry
  std::vector<std::string> woundClips;
  std::vector<std::string> deathClips;
};

struct SkinConfig {
  Data::Hero::Skin defaultSkin;
  std::string bodyTexture;  // the body type's build and clothes: a template of model parts
  std::vector<std::string> hairMeshes;
  std::vector<std::string> faceTextures;
  SkinAudioConfig audioConfig;  // "audioConfig", optional

  // The hair or face at index, or the first for an index out of range ("" when there is none).
  const std::string& GetHair(int index) const;
  const std::string& GetFace(int index) const;
};

// One stored skin resolved against the catalogue: what the model shows.
struct HeroSkin {
  std::string bodyTexture;
  glm::vec4 bodyColor{1.0f};
  std::string faceTexture;
  std::string hairMesh;
  glm::vec4 hairColor{1.0f};
  SkinAudioConfig audioConfig;
};

struct HeroSkinConfig {
  static constexpr const char* PATH = "heroes/Skins";

  std::vector<glm::vec4> skinColors;
  std::vector<SkinConfig> skinConfigs;  // one per body type
  std::vector<glm::vec4> hairColors;

  // The body type at index, or the first for an index out of range. The catalogue as read always
  // has one (Read reports an empty list and adds an empty body type).
  const SkinConfig& GetSkinConfig(int index) const;
  // The colour at index, or the first for an index out of range (white for an empty list).
  glm::vec4 GetSkinColor(int index) const;
  glm::vec4 GetHairColor(int index) const;
  // What a stored skin shows; every index out of range falls back to the first entry of its list
  // (the body type's first face and hair). The stored record is not changed.
  HeroSkin GetSkin(const Data::Hero::Skin& data) const;
  // A copy of the body type's default skin (type 0's for a type out of range).
  Data::Hero::Skin GetDefaultSkinData(int type) const;
  // A uniform pick, in this order: body type, skin colour, face, hair, hair colour.
  Data::Hero::Skin GetRandomSkinData(Random& random) const;

  // The same as GetDefaultSkinData (kept for the save repairs).
  Data::Hero::Skin DefaultSkin(int type) const { return GetDefaultSkinData(type); }
  // The voice of a body type; type 0's for a type out of range.
  const SkinAudioConfig& AudioConfig(int type) const { return GetSkinConfig(type).audioConfig; }

  static HeroSkinConfig Read(const JsonReader& reader);
  // Every look (body, face, hair) names a template: one error per one that does not, with the
  // field's path in `file` ("heroes/Skins.json").
  void CheckLooks(const std::function<bool(std::string_view)>& isTemplate, const std::string& file,
                  JsonErrors& errors) const;
};

}  // namespace lf

#include "hero/skin/HeroSkinConfig.h"

namespace lf {

Data::Hero::Skin HeroSkinConfig::DefaultSkin(int type) const {
  if (skinConfigs.empty()) return {};
  if (type < 0 || static_cast<std::size_t>(type) >= skinConfigs.size()) type = 0;
  return skinConfigs[static_cast<std::size_t>(type)].defaultSkin;
}

const SkinAudioConfig& HeroSkinConfig::AudioConfig(int type) const {
  static const SkinAudioConfig NONE;
  if (skinConfigs.empty()) return NONE;
  if (type < 0 || static_cast<std::size_t>(type) >= skinConfigs.size()) type = 0;
  return skinConfigs[static_cast<std::size_t>(type)].audioConfig;
}

namespace {

SkinAudioConfig ReadAudioConfig(const JsonReader& reader) {
  SkinAudioConfig audio;
  audio.selectClip = reader.String("selectClip");
  const auto clips = [&reader](const char* key, std::vector<std::string>& out) {
    reader.Array(key, [&out](const JsonReader& e, std::size_t) { out.push_back(e.AsString()); });
  };
  clips("chargeClips", audio.chargeClips);
  clips("woundClips", audio.woundClips);
  clips("deathClips", audio.deathClips);
  return audio;
}

}  // namespace

HeroSkinConfig HeroSkinConfig::Read(const JsonReader& reader) {
  HeroSkinConfig config;
  reader.Array("skinColors", [&](const JsonReader& e, std::size_t) { config.skinColors.push_back(e.AsColor()); },
               Presence::Required);
  reader.Array("hairColors", [&](const JsonReader& e, std::size_t) { config.hairColors.push_back(e.AsColor()); },
               Presence::Required);
  reader.Array(
      "skinConfigs",
      [&](const JsonReader& entry, std::size_t index) {
        SkinConfig skin;
        JsonReader d = entry.Object("defaultSkin", Presence::Required);
        skin.defaultSkin.type = d.Int("type", static_cast<int>(index));
        skin.defaultSkin.bodyColor = d.Int("bodyColor");
        skin.defaultSkin.faceType = d.Int("faceType");
        skin.defaultSkin.hairType = d.Int("hairType");
        skin.defaultSkin.hairColor = d.Int("hairColor");
        entry.Array("hairMeshes", [&](const JsonReader& e, std::size_t) { skin.hairMeshes.push_back(e.AsString()); });
        entry.Array("faceTextures", [&](const JsonReader& e, std::size_t) { skin.faceTextures.push_back(e.AsString()); });
        if (entry.Has("audioConfig")) skin.audioConfig = ReadAudioConfig(entry.Object("audioConfig"));
        config.skinConfigs.push_back(std::move(skin));
      },
      Presence::Required);
  if (config.skinConfigs.empty()) reader.FieldError("skinConfigs", "at least one body type is needed");
  // The default skins must point into the catalogue.
  for (std::size_t i = 0; i < config.skinConfigs.size(); ++i) {
    const SkinConfig& skin = config.skinConfigs[i];
    auto check = [&](const char* field, int value, std::size_t count) {
      if (value < 0 || static_cast<std::size_t>(value) >= count) {
        reader.FieldError("skinConfigs[" + std::to_string(i) + "].defaultSkin." + field,
                          "index " + std::to_string(value) + " outside the " + std::to_string(count) + " entries");
      }
    };
    check("bodyColor", skin.defaultSkin.bodyColor, config.skinColors.size());
    check("hairColor", skin.defaultSkin.hairColor, config.hairColors.size());
    check("hairType", skin.defaultSkin.hairType, skin.hairMeshes.size());
    check("faceType", skin.defaultSkin.faceType, skin.faceTextures.size());
  }
  return config;
}

}  // namespace lf

#include "hero/skin/HeroSkinConfig.h"

#include <cctype>

namespace lf {

Data::Hero::Skin HeroSkinConfig::DefaultSkin(int type) const {
  if (skinConfigs.empty()) return {};
  if (type < 0 || static_cast<std::size_t>(type) >= skinConfigs.size()) type = 0;
  return skinConfigs[static_cast<std::size_t>(type)].defaultSkin;
}

glm::vec4 ReadColor(const JsonReader& element) {
  std::string text = element.AsString();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    if (element.value().is_string()) element.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return glm::vec4(1.0f);
  }
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
    int high = hex(text[i]), low = hex(text[i + 1]);
    if (high < 0 || low < 0) {
      element.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return glm::vec4(1.0f);
    }
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

HeroSkinConfig HeroSkinConfig::Read(const JsonReader& reader) {
  HeroSkinConfig config;
  reader.Array("skinColors", [&](const JsonReader& e, std::size_t) { config.skinColors.push_back(ReadColor(e)); },
               Presence::Required);
  reader.Array("hairColors", [&](const JsonReader& e, std::size_t) { config.hairColors.push_back(ReadColor(e)); },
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

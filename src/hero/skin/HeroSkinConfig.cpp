/*
 * Reads the skin catalogue from JSON and resolves stored skin indices into the names and colours a
 * model shows. Lookups go through one helper that falls back to the first entry, so an outdated or
 * damaged index still gives a usable look. Read checks the indices of the default skins against
 * the lists, while CheckLooks is a separate pass, because it needs a caller's predicate to tell
 * which template names exist. Both report errors and carry on, so one run can list several
 * problems.
 */
#include "hero/skin/HeroSkinConfig.h"

#include "platform/random/Random.h"

namespace lf {

namespace {

// Null only for an empty list; otherwise a bad index becomes 0, so index 7 or -1 in a list of
// three gives the first entry. The pointer refers into the list and is valid only until the list
// is changed.
template <typename T>
const T* AtOrFirst(const std::vector<T>& list, int index) {
  if (list.empty()) return nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) index = 0;
  return &list[static_cast<std::size_t>(index)];
}

// Gives GetHair and GetFace something lasting to refer to when their list is empty, as they return
// references.
const std::string NONE;

// A uniform index into a list of `count` entries; 0 for an empty list, drawn all the same so that
// the sequence of draws does not depend on the catalogue's contents.
int Pick(Random& random, std::size_t count) {
  const int value = random.Range(0, static_cast<int>(count));
  return count == 0 ? 0 : value;
}

}  // namespace

const std::string& SkinConfig::GetHair(int index) const {
  const std::string* hair = AtOrFirst(hairMeshes, index);
  return hair ? *hair : NONE;
}

const std::string& SkinConfig::GetFace(int index) const {
  const std::string* face = AtOrFirst(faceTextures, index);
  return face ? *face : NONE;
}

const SkinConfig& HeroSkinConfig::GetSkinConfig(int index) const {
  // Static because a reference to it is returned and must stay valid after the call.
  static const SkinConfig EMPTY;
  const SkinConfig* config = AtOrFirst(skinConfigs, index);
  return config ? *config : EMPTY;
}

glm::vec4 HeroSkinConfig::GetSkinColor(int index) const {
  const glm::vec4* color = AtOrFirst(skinColors, index);
  return color ? *color : glm::vec4(1.0f);
}

glm::vec4 HeroSkinConfig::GetHairColor(int index) const {
  const glm::vec4* color = AtOrFirst(hairColors, index);
  return color ? *color : glm::vec4(1.0f);
}

// The body type is resolved first, since faces and hair are looked up in its own lists. With two
// body types, a stored type 9 becomes type 0, and faceType then selects among the faces of type 0.
// The result holds copies, so it does not depend on the catalogue's lifetime.
HeroSkin HeroSkinConfig::GetSkin(const Data::Hero::Skin& data) const {
  const SkinConfig& type = GetSkinConfig(data.type);
  HeroSkin skin;
  skin.bodyTexture = type.bodyTexture;
  skin.bodyColor = GetSkinColor(data.bodyColor);
  skin.faceTexture = type.GetFace(data.faceType);
  skin.hairMesh = type.GetHair(data.hairType);
  skin.hairColor = GetHairColor(data.hairColor);
  skin.audioConfig = type.audioConfig;
  return skin;
}

Data::Hero::Skin HeroSkinConfig::GetDefaultSkinData(int type) const {
  if (skinConfigs.empty()) return {};
  return GetSkinConfig(type).defaultSkin;
}

// Makes five draws whatever the lists hold. The type has to come first because it decides how many
// faces and hair styles there are to choose from. Changing the order of the draws would change
// which skin a given random sequence produces.
Data::Hero::Skin HeroSkinConfig::GetRandomSkinData(Random& random) const {
  Data::Hero::Skin skin;
  skin.type = Pick(random, skinConfigs.size());
  const SkinConfig& type = GetSkinConfig(skin.type);
  skin.bodyColor = Pick(random, skinColors.size());
  skin.faceType = Pick(random, type.faceTextures.size());
  skin.hairType = Pick(random, type.hairMeshes.size());
  skin.hairColor = Pick(random, hairColors.size());
  return skin;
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
        // The entry's own index is the default, so the file may leave the type out.
        skin.defaultSkin.type = d.Int("type", static_cast<int>(index));
        skin.defaultSkin.bodyColor = d.Int("bodyColor");
        skin.defaultSkin.faceType = d.Int("faceType");
        skin.defaultSkin.hairType = d.Int("hairType");
        skin.defaultSkin.hairColor = d.Int("hairColor");
        if (skin.defaultSkin.type != static_cast<int>(index)) {
          d.FieldError("type", "must be the entry's own index " + std::to_string(index));
          // After the error the type is still corrected, so that a default skin handed out for
          // this body type leads back to the same entry. Entry 2 declaring type 0 is reported and
          // kept as 2.
          skin.defaultSkin.type = static_cast<int>(index);
        }
        skin.bodyTexture = entry.String("bodyTexture");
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
    // Valid values run from 0 to count - 1: with three entries, 2 passes and 3 is reported. An
    // empty list fails for every index, 0 included. The value itself is left as read, and the
    // getters' fallback covers it later.
    auto check = [&](const char* field, int value, std::size_t count) {
      if (value < 0 || static_cast<std::size_t>(value) >= count) {
        reader.FieldError("skinConfigs[" + std::to_string(i) + "].defaultSkin." + field,
                          "index " + std::to_string(value) + " outside the " + std::to_string(count) + " entries");
      }
    };
    check("bodyColor", skin.defaultSkin.bodyColor, config.skinColors.size());
    check("hairColor", skin.defaultSkin.hairColor, config.hairColors.size());
    // Hair and face are counted in this body type's own lists, while the colours above are shared
    // by all body types.
    check("hairType", skin.defaultSkin.hairType, skin.hairMeshes.size());
    check("faceType", skin.defaultSkin.faceType, skin.faceTextures.size());
  }
  return config;
}

// Errors carry the full path of the field, such as
// "heroes/Skins.json.skinConfigs[1].faceTextures[0]". An empty bodyTexture is skipped as not set,
// but an empty name inside the face or hair list is passed to isTemplate like any other.
void HeroSkinConfig::CheckLooks(const std::function<bool(std::string_view)>& isTemplate, const std::string& file,
                                JsonErrors& errors) const {
  for (std::size_t i = 0; i < skinConfigs.size(); ++i) {
    const SkinConfig& type = skinConfigs[i];
    const std::string path = file + ".skinConfigs[" + std::to_string(i) + "]";
    const auto check = [&](const std::string& field, const std::string& name) {
      if (!isTemplate(name)) errors.Add(path + "." + field, "no template \"" + name + "\"");
    };
    if (!type.bodyTexture.empty()) check("bodyTexture", type.bodyTexture);
    for (std::size_t k = 0; k < type.faceTextures.size(); ++k) check("faceTextures[" + std::to_string(k) + "]", type.faceTextures[k]);
    for (std::size_t k = 0; k < type.hairMeshes.size(); ++k) check("hairMeshes[" + std::to_string(k) + "]", type.hairMeshes[k]);
  }
}

}  // namespace lf

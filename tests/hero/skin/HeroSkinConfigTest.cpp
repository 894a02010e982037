// The skin catalogue: resolving a stored skin (with the fallbacks an old save needs), default and
// random skins, reading the file, and the shipped catalogue's looks existing as templates.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "hero/skin/HeroSkinConfig.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// Returns a config even when fields are bad; those are collected in errors under the given file
// name. Text that is not valid JSON throws from nlohmann's parse instead, so the test texts must
// be well formed.
HeroSkinConfig Parse(const char* text, JsonErrors& errors) {
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
  return HeroSkinConfig::Read(JsonReader(json, errors, "heroes/Skins.json"));
}

// Two body types with lists of different lengths, so a fallback to the wrong list shows.
constexpr const char* CATALOGUE = R"({
  "skinColors": ["#100000", "#200000", "#300000"],
  "hairColors": ["#000010", "#000020"],
  "skinConfigs": [
    {"defaultSkin": {"type": 0, "bodyColor": 2, "faceType": 1, "hairType": 0, "hairColor": 1}, "bodyTexture": "BodyA",
     "hairMeshes": ["HairA0", "HairA1"], "faceTextures": ["FaceA0", "FaceA1"], "audioConfig": {"selectClip": "CryA"}},
    {"defaultSkin": {"type": 1, "bodyColor": 0, "faceType": 2, "hairType": 1, "hairColor": 0}, "bodyTexture": "BodyB",
     "hairMeshes": ["HairB0", "HairB1", "HairB2"], "faceTextures": ["FaceB0", "FaceB1", "FaceB2"]}
  ]
})";

// errors_ must stay declared before config_: members are initialised in declaration order, and
// Parse writes into errors_ while config_ is being built.
class HeroSkinConfigTest : public ::testing::Test {
 protected:
  HeroSkinConfigTest() : config_(Parse(CATALOGUE, errors_)) {}
  JsonErrors errors_;
  HeroSkinConfig config_;
};

// The argument is the leading hex digit of a pure red colour: Red(3) is 48/255, the catalogue's
// "#300000".
glm::vec4 Red(int tens) { return glm::vec4(static_cast<float>(tens * 16) / 255.0f, 0, 0, 1); }

TEST_F(HeroSkinConfigTest, AStoredSkinResolvesToItsBodyTypesLooksAndTheColours) {
  ASSERT_TRUE(errors_.ok()) << errors_.First();
  // The fields are type, skin colour, face, hair and hair colour. Here type 1 selects the second
  // entry, colour 2 is "#300000", face 1 is FaceB1, hair 2 is HairB2 and hair colour 1 is
  // "#000020".
  const HeroSkin skin = config_.GetSkin({1, 2, 1, 2, 1});
  EXPECT_EQ(skin.bodyTexture, "BodyB");
  EXPECT_EQ(skin.faceTexture, "FaceB1");
  EXPECT_EQ(skin.hairMesh, "HairB2");
  EXPECT_EQ(skin.bodyColor, Red(3));
  EXPECT_EQ(skin.hairColor, glm::vec4(0, 0, 32.0f / 255.0f, 1));
  EXPECT_TRUE(skin.audioConfig.selectClip.empty()) << "body type 1 has no voice of its own";
  EXPECT_EQ(config_.GetSkin({0, 0, 0, 0, 0}).audioConfig.selectClip, "CryA");
}

TEST_F(HeroSkinConfigTest, IndicesOutOfRangeShowTheFirstEntryOfTheirList) {
  // The expected colour is given as Red's argument, so it is one more than the index shown: 1
  // stands for skinColors[0].
  struct Case {
    Data::Hero::Skin stored;
    const char* body;
    const char* face;
    const char* hair;
    int color;  // skin colour shown
  };
  // Each index falls back on its own, and the body type is settled first. In {2, 1, 2, 2, 0} the
  // unknown type 2 becomes type 0, whose two faces and two hairs do not reach index 2, so both
  // show their first entry. The valid colour index 1 is kept and gives "#200000".
  const Case cases[] = {
      {{1, 0, 3, 3, 0}, "BodyB", "FaceB0", "HairB0", 1},        // one past the body type's lists
      {{1, 3, -1, 99, 0}, "BodyB", "FaceB0", "HairB0", 1},      // negative, far beyond; colour past the end
      {{0, -5, 2, 2, 7}, "BodyA", "FaceA0", "HairA0", 1},       // type 0 has only two faces and hairs
      {{2, 1, 2, 2, 0}, "BodyA", "FaceA0", "HairA0", 2},        // an unknown body type shows type 0's lists
      {{-1, 1, 1, 1, 0}, "BodyA", "FaceA1", "HairA1", 2},
  };
  for (const Case& c : cases) {
    const HeroSkin skin = config_.GetSkin(c.stored);
    // The expectations do not stop the loop, so the trace tells which stored skin a failure
    // belongs to.
    SCOPED_TRACE(testing::Message() << c.stored.type << "," << c.stored.bodyColor << "," << c.stored.faceType << ","
                                    << c.stored.hairType << "," << c.stored.hairColor);
    EXPECT_EQ(skin.bodyTexture, c.body);
    EXPECT_EQ(skin.faceTexture, c.face);
    EXPECT_EQ(skin.hairMesh, c.hair);
    EXPECT_EQ(skin.bodyColor, Red(c.color));
  }
  EXPECT_EQ(config_.GetSkin({0, 0, 0, 0, 5}).hairColor, config_.hairColors[0]);
}

TEST_F(HeroSkinConfigTest, DefaultSkinsAreCopiesOfTheBodyTypesOwn) {
  // The fields come back in the stored order, so the second entry's defaults read as 1, 0, 2, 1,
  // 0. The two types differ in every field, which would expose a mix-up.
  EXPECT_EQ(config_.GetDefaultSkinData(1), (Data::Hero::Skin{1, 0, 2, 1, 0}));
  EXPECT_EQ(config_.GetDefaultSkinData(0), (Data::Hero::Skin{0, 2, 1, 0, 1}));
  EXPECT_EQ(config_.GetDefaultSkinData(5), config_.GetDefaultSkinData(0)) << "type 0's for a type out of range";
  EXPECT_EQ(HeroSkinConfig{}.GetDefaultSkinData(0), Data::Hero::Skin{}) << "an empty catalogue gives the zero skin";
}

TEST_F(HeroSkinConfigTest, ARandomSkinDrawsTypeColourFaceHairAndHairColourInThatOrder) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    // A second generator with the same seed replays the draws one by one, so the expected skin
    // depends on both the order and the bounds of each draw. Range excludes its upper bound:
    // Range(0, 2) yields 0 or 1.
    Random random(seed);
    const Data::Hero::Skin skin = config_.GetRandomSkinData(random);
    Random same(seed);
    const int type = same.Range(0, 2);
    // Face and hair lists have equal lengths within a type, two for type 0 and three for type 1,
    // so one number serves both. It depends on the type, which therefore has to be drawn first.
    const std::size_t lists = type == 0 ? 2 : 3;
    // Braced initialisers are evaluated left to right, so these calls draw colour, face, hair and
    // hair colour in that order. Function arguments in parentheses would not guarantee it.
    const Data::Hero::Skin expected{type, same.Range(0, 3), same.Range(0, static_cast<int>(lists)),
                                    same.Range(0, static_cast<int>(lists)), same.Range(0, 2)};
    ASSERT_EQ(skin, expected) << "seed " << seed;
    // Comparing the next raw number shows whether both generators stand at the same point; an
    // extra or missing draw would shift one of them.
    ASSERT_EQ(random.NextUInt(), same.NextUInt()) << "five draws, no more";
  }
}

TEST_F(HeroSkinConfigTest, RandomSkinsReachEveryEntry) {
  // The fixed seed makes the 400 skins the same on each run, so the coverage checks cannot fail by
  // chance.
  Random random(3);
  std::set<int> types, faces, hairs, colours;
  for (int i = 0; i < 400; ++i) {
    const Data::Hero::Skin skin = config_.GetRandomSkinData(random);
    types.insert(skin.type);
    colours.insert(skin.bodyColor);
    // Only type 1 is recorded because its lists have three entries; type 0 cannot yield index 2,
    // and its draws would blur which list was covered.
    if (skin.type == 1) faces.insert(skin.faceType), hairs.insert(skin.hairType);
  }
  EXPECT_EQ(types, (std::set<int>{0, 1}));
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(faces, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(hairs, (std::set<int>{0, 1, 2}));
}

TEST_F(HeroSkinConfigTest, LooksThatAreNoTemplatesAreNamedWithTheirField) {
  JsonErrors errors;
  // The predicate stands in for the template lookup and rejects one body texture and one face.
  // Errors follow the order of the entries, so BodyA of entry 0 comes before FaceB1 of entry 1.
  config_.CheckLooks([](std::string_view name) { return name != "FaceB1" && name != "BodyA"; }, "heroes/Skins.json", errors);
  ASSERT_EQ(errors.all().size(), 2u);
  EXPECT_EQ(errors.all()[0].ToString(), "heroes/Skins.json.skinConfigs[0].bodyTexture: no template \"BodyA\"");
  EXPECT_EQ(errors.all()[1].ToString(), "heroes/Skins.json.skinConfigs[1].faceTextures[1]: no template \"FaceB1\"");
}

TEST(HeroSkinConfigReadTest, BadDefaultsAreNamedWithTheirField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // An index must lie inside its own list, so hairType 1 fails with a single hair mesh. A default
  // skin must also name the entry it sits in: the second entry says type 0 where 1 is required.
  const Case cases[] = {
      {R"({"skinColors": ["#fff"], "hairColors": ["#000"], "skinConfigs": []})", "skinConfigs: at least one body type"},
      {R"({"skinColors": ["#fff"], "hairColors": ["#000"], "skinConfigs": [{"defaultSkin": {"type": 0, "hairType": 1},
          "hairMeshes": ["H"], "faceTextures": ["F"]}]})",
       "skinConfigs[0].defaultSkin.hairType: index 1 outside the 1 entries"},
      {R"({"skinColors": ["#fff"], "hairColors": ["#000"], "skinConfigs": [{"defaultSkin": {"type": 0},
          "hairMeshes": ["H"], "faceTextures": ["F"]}, {"defaultSkin": {"type": 0}, "hairMeshes": ["H"], "faceTextures": ["F"]}]})",
       "skinConfigs[1].defaultSkin.type: must be the entry's own index 1"},
  };
  for (const Case& c : cases) {
    JsonErrors errors;
    Parse(c.text, errors);
    ASSERT_FALSE(errors.ok()) << c.error;
    bool found = false;
    // Searches all errors for a fragment, so the file name prefix and any further errors in these
    // short texts do not matter.
    for (const JsonError& error : errors.all()) found = found || error.ToString().find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << "wanted \"" << c.error << "\", got " << errors.First();
  }
}

TEST(HeroSkinContentTest, TheShippedCatalogueReadsAndEveryLookIsATemplate) {
  Resources resources(test::ContentDir());
  JsonErrors errors;
  const std::shared_ptr<const HeroSkinConfig> skins = resources.Load<HeroSkinConfig>(HeroSkinConfig::PATH, errors);
  ASSERT_TRUE(skins) << errors.First();
  // The later checks index entries 0 and 1 directly, so a wrong count has to end the test here.
  ASSERT_EQ(skins->skinConfigs.size(), 2u) << "two body types";
  for (const SkinConfig& type : skins->skinConfigs) {
    // Catalogue names are bare; the resource path needs the "templates/" prefix.
    EXPECT_TRUE(resources.Exists("templates/" + type.bodyTexture)) << type.bodyTexture;
    for (const std::string& face : type.faceTextures) EXPECT_TRUE(resources.Exists("templates/" + face)) << face;
    for (const std::string& hair : type.hairMeshes) EXPECT_TRUE(resources.Exists("templates/" + hair)) << hair;
  }
  // Stored games refer to these by index: the first entries keep their places.
  EXPECT_EQ(skins->skinConfigs[0].hairMeshes[2], "HairBald");
  EXPECT_EQ(skins->skinConfigs[0].faceTextures[2], "FaceBeard");
  EXPECT_EQ(skins->skinConfigs[1].hairMeshes[1], "HairBraid");
  EXPECT_EQ(skins->skinConfigs[1].faceTextures[2], "FaceSharp");
  // Lower bounds let the colour lists grow. Shrinking them would send stored indices past the end,
  // and GetSkin would then show the first colour instead.
  EXPECT_GE(skins->skinColors.size(), 4u);
  EXPECT_GE(skins->hairColors.size(), 5u);
}

}  // namespace
}  // namespace lf

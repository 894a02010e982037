// A stored skin on the hero's model: the body type's build, the face, the hair and both colours;
// changing the skin replaces the looks; an old save's indices out of range show the first entries
// and stay stored as they were.
#include "hero/appearance/AppearanceFixture.h"

namespace lf {
namespace {

using test::AppearanceTest;

// Builds heroes from records with a chosen skin and compares the parts and colours on their models
// with the catalogue in skins_. WithSkin makes the record and MakeHero the dressed hero; one test
// then calls Init on the hero's HeroSkinController to change the look of a hero already standing.
// Out-of-range indices are followed to the entry shown in their place, while the record itself
// must stay as it was.
Data::Hero WithSkin(const Data::Hero::Skin& skin) {
  Data::Hero data;
  data.skin = skin;
  data.energy = 100.0f;
  return data;
}

TEST_F(AppearanceTest, TheStoredSkinDressesAndColoursTheHerosModel) {
  // Body type 0, skin colour 3, the beard, the mohawk, red hair.
  Data::Hero data = WithSkin({0, 3, 2, 3, 3});
  HeroController& hero = MakeHero(data);
  Node& model = *hero.node().Find("Model");
  Node& head = *hero.node().Find("Model/Body/Head");
  Node& hair = *hero.node().Find("Model/Body/Head/Hair");

  // A piece's name joins the look and the part it hangs on. Finding HeroBodyBroad.ArmRight under
  // Model/Body/ArmRight therefore proves both that the right build was chosen and that it sits in
  // the right place.
  EXPECT_NE(Find(*hero.node().Find("Model/Body"), "HeroBodyBroad.Body"), nullptr) << "the broad build on the body";
  EXPECT_NE(Find(*hero.node().Find("Model/Body/ArmRight"), "HeroBodyBroad.ArmRight"), nullptr) << "a sleeve on the arm";
  EXPECT_NE(Find(head, "FaceBeard.Head"), nullptr);
  EXPECT_NE(Find(hair, "HairMohawk.Hair"), nullptr);
  EXPECT_NE(Find(model, "HairCrest"), nullptr);
  EXPECT_EQ(Find(model, "HairCap"), nullptr) << "a mohawk has no cap";

  const glm::vec4 skin = skins_->skinColors[3];
  // Body colour and hair colour are both index 3 in this skin, but they index two separate lists.
  const glm::vec4 red = skins_->hairColors[3];
  EXPECT_EQ(ColorOf(model, "SkinFace"), skin);
  EXPECT_EQ(ColorOf(model, "SkinNose"), skin) << "the face's own skin parts too";
  EXPECT_EQ(ColorOf(model, "SkinHand"), skin);
  EXPECT_EQ(ColorOf(model, "HairCrest"), red);
  EXPECT_EQ(ColorOf(model, "HairBeard"), red) << "the beard takes the hair colour";
  EXPECT_EQ(data.skin, (Data::Hero::Skin{0, 3, 2, 3, 3})) << "the record is only read";
}

TEST_F(AppearanceTest, TheTwoBodyTypesDifferInBuildAndClothes) {
  Data::Hero broad = WithSkin(skins_->GetDefaultSkinData(0));
  Data::Hero slender = WithSkin(skins_->GetDefaultSkinData(1));
  // Both heroes stand in one scene, so every search starts from a hero's own node to keep their
  // equally named parts apart.
  Node& a = MakeHero(broad).node();
  Node& b = MakeHero(slender).node();
  EXPECT_NE(Find(a, "ClothShoulderLeft"), nullptr);
  EXPECT_EQ(Find(a, "Skirt"), nullptr);
  EXPECT_NE(Find(b, "Skirt"), nullptr);
  EXPECT_NE(ColorOf(a, "ClothTorso"), ColorOf(b, "ClothTorso"));
  const glm::vec3 wide = Find(a, "ClothTorso")->localScale();
  const glm::vec3 narrow = Find(b, "ClothTorso")->localScale();
  // Compares widths by ratio: if the slender torso were 0.5 wide, the broad one would have to be
  // wider than 0.6.
  EXPECT_GT(wide.x, narrow.x * 1.2f) << "the silhouettes differ, not only the colours";
}

TEST_F(AppearanceTest, ApplyingAnotherSkinReplacesTheLooksWithoutLeftovers) {
  Data::Hero data = WithSkin({1, 0, 1, 1, 0});  // freckles, braid
  HeroController& hero = MakeHero(data);
  auto* appearance = hero.node().GetComponent<HeroSkinController>();
  ASSERT_NE(appearance, nullptr);
  Node& model = *hero.node().Find("Model");
  // Shows that the braid is there under this name, so that the empty result after the change means
  // it was removed.
  EXPECT_EQ(FindAll(model, "HairBraid0").size(), 1u);

  // The type stays 1 while face, hair and both colours change, so only those looks should be
  // replaced.
  appearance->Init({1, 2, 2, 2, 4});  // sharp face, bun, white hair
  // The pieces are counted after a frame has run, when those taken off by Init have left the
  // model.
  runtime_.Run(1);
  EXPECT_TRUE(FindAll(model, "HairBraid0").empty()) << "the braid is taken off";
  EXPECT_TRUE(FindAll(model, "Freckle0").empty());
  EXPECT_EQ(FindAll(model, "HairBun").size(), 1u);
  EXPECT_EQ(FindAll(model, "LipPaint").size(), 1u);
  EXPECT_EQ(FindAll(model, "ClothTorso").size(), 1u) << "the same body type is kept, not dressed twice";
  EXPECT_EQ(ColorOf(model, "HairBun"), skins_->hairColors[4]);
  EXPECT_EQ(ColorOf(model, "SkinFace"), skins_->skinColors[2]);

  appearance->Init({0, 0, 0, 2, 0});  // the other body type, bald
  runtime_.Run(1);
  // The skirt belongs to type 1's clothes, so it must go with that type. A ClothTorso count of one
  // then means the new build's torso is on and the old one's is off.
  EXPECT_TRUE(FindAll(model, "Skirt").empty());
  EXPECT_EQ(FindAll(model, "ClothTorso").size(), 1u);
  EXPECT_TRUE(FindAll(*hero.node().Find("Model/Body/Head/Hair"), "HairCap").empty()) << "bald";
}

TEST_F(AppearanceTest, AnOldSavesIndicesOutOfRangeShowTheFirstEntriesAndStayStored) {
  // The type, 1, is valid and only the other four indices are too large. Face 17 must therefore
  // fall back to the first face of type 1, not of type 0.
  const Data::Hero::Skin stored{1, 40, 17, 23, 99};
  Data::Hero data = WithSkin(stored);
  HeroController& hero = MakeHero(data);
  Node& model = *hero.node().Find("Model");
  const SkinConfig& slender = skins_->skinConfigs[1];
  EXPECT_NE(Find(model, slender.faceTextures[0] + ".Head"), nullptr) << "the type's first face";
  EXPECT_NE(Find(model, slender.hairMeshes[0] + ".Hair"), nullptr) << "the type's first hair";
  EXPECT_EQ(ColorOf(model, "SkinFace"), skins_->skinColors[0]);
  // The colour lists are shared by the types, so colours 40 and 99 fall back to entry 0 of
  // skinColors and hairColors.
  EXPECT_EQ(ColorOf(model, "HairCap"), skins_->hairColors[0]);
  EXPECT_EQ(data.skin, stored) << "nothing is lost: a later catalogue with more entries shows them";
  EXPECT_TRUE(hero.alive());
}

TEST_F(AppearanceTest, AnUnknownBodyTypeShowsTheFirstBodyType) {
  // Type 7 does not exist, so type 0 stands in for it, and hair index 0 must then be looked up in
  // type 0's list rather than another type's.
  Data::Hero data = WithSkin({7, 0, 0, 0, 0});
  HeroController& hero = MakeHero(data);
  EXPECT_NE(Find(hero.node(), "HeroBodyBroad.Body"), nullptr);
  EXPECT_NE(Find(hero.node(), skins_->skinConfigs[0].hairMeshes[0] + ".Hair"), nullptr);
}

TEST_F(AppearanceTest, TheBodyTypesVoiceReachesTheHerosView) {
  Data::Hero data = WithSkin({1, 0, 0, 0, 0});
  HeroController& hero = MakeHero(data);
  auto* appearance = hero.node().GetComponent<HeroSkinController>();
  // Checks the configuration the controller holds after dressing the hero: its clip must be that
  // of catalogue entry 1, and the body texture, given here as a literal name, confirms the type
  // independently.
  EXPECT_EQ(appearance->skin().audioConfig.selectClip, skins_->skinConfigs[1].audioConfig.selectClip);
  EXPECT_EQ(appearance->skin().bodyTexture, "HeroBodySlender");
}

}  // namespace
}  // namespace lf

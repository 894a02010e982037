// The development switch --skin TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR.
#include <gtest/gtest.h>

#include "hero/appearance/AppearanceFixture.h"
#include "hero/appearance/SkinOption.h"

namespace lf {
namespace {

// Tests the switch in two stages: first the text is parsed into a skin, then a hero is made with
// the switch in the runtime's settings. The settings are filled before MakeHero, and a second hero
// is made after they change to a malformed value.
TEST(SkinOptionTest, FiveNumbersInTheOrderTypeFaceHairBodyColourHairColour) {
  // The text and the record order their numbers differently: body colour is fourth in the text but
  // second in the skin, so 1,2,3,4,5 becomes {1, 4, 2, 3, 5}.
  EXPECT_EQ(ParseSkinOption("1,2,3,4,5"), (Data::Hero::Skin{1, 4, 2, 3, 5}));
  EXPECT_EQ(ParseSkinOption("0,0,0,0,0"), Data::Hero::Skin{});
  // Exactly five unsigned numbers are accepted: an empty field, a space, a minus sign or a
  // trailing comma spoils the whole text.
  for (const char* bad : {"", "1,2,3,4", "1,2,3,4,5,6", "1,2,,4,5", "a,2,3,4,5", "1,2,3,4,-5", "1, 2,3,4,5", "1,2,3,4,5,"}) {
    EXPECT_FALSE(ParseSkinOption(bad)) << bad;
  }
}

using test::AppearanceTest;

TEST_F(AppearanceTest, UnderSkinTheHeroShowsThatSkinAndTheRecordKeepsItsOwn) {
  runtime().settings().sceneOptions = {"--skin", "1,1,2,0,4"};
  Data::Hero data;
  data.skin = {0, 1, 0, 0, 1};
  HeroController& hero = MakeHero(data);
  EXPECT_NE(Find(hero.node(), "HeroBodySlender.Body"), nullptr);
  EXPECT_NE(Find(hero.node(), "FaceFreckles.Head"), nullptr);
  EXPECT_NE(Find(hero.node(), "HairBun.Hair"), nullptr);
  EXPECT_EQ(data.skin, (Data::Hero::Skin{0, 1, 0, 0, 1}));

  runtime().settings().sceneOptions = {"--skin", "1;1"};
  LogCapture log;
  // This record keeps the default skin of type 0, so the broad build shows that the record's own
  // look is used.
  Data::Hero other;
  HeroController& plain = MakeHero(other);
  EXPECT_NE(Find(plain.node(), "HeroBodyBroad.Body"), nullptr) << "a bad value is ignored";
  EXPECT_TRUE(log.Contains("--skin expects TYPE,FACE,HAIR,BODYCOLOR,HAIRCOLOR (five numbers), not \"1;1\""));
}

}  // namespace
}  // namespace lf
